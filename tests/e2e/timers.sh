#!/usr/bin/env bash
# Left running, Tocsin fires a timed reminder at the start of its window, once.
. "$(dirname "$0")/lib.sh"

message "Soon" "12/22/2026" "The window opens" 0 "12/22/2026" "02:00:00 pm" "03:00:00 pm"
start_tocsin "2026-12-22 13:59:45"
tray_icon >/dev/null
[ -f "$PROGRAM/Timerfile" ] || sleep 1
[ -f "$PROGRAM/Timerfile" ] || fail "the window ahead was not scheduled"
no_box "Tocsin" "The window opens" || fail "the reminder came before its window opened"
# The window opens 15 s after start; the timer looks every 10 s.
read -r box waited < <(timed_box "Tocsin" "The window opens" 30)
[ "$waited" -ge 10 ] || fail "the reminder came ${waited}s after start, before its window opened"
[ "$waited" -le 27 ] || fail "the reminder came ${waited}s after start, more than 10 s after its window opened"
press "$box" Return
sleep 12
no_box "Tocsin" "The window opens" || fail "the reminder fired twice"
[ ! -e "$PROGRAM/Timerfile" ] || fail "the fired entry is still scheduled"
quit_from_tray
echo "PASS: timers"

#!/usr/bin/env bash
# Started just before midnight, Tocsin shows the new day's message a few seconds after the date changes.
. "$(dirname "$0")/lib.sh"

message "New day" "12/23/2026" "Good morning"
message "Old day" "12/22/2026" "Seen at start"
start_tocsin "2026-12-22 23:59:50"
close_box "Tocsin has a message for you:" "Seen at start" 10
read -r box waited < <(timed_box "Tocsin has a message for you:" "Good morning" 25)
# Midnight comes about 10 s after start; the date is looked at every 3.1 s.
[ "$waited" -ge 5 ] || fail "the new day's reminder came ${waited}s after start, before midnight"
press "$box" Return
sleep 4
no_window "Tocsin has a message for you:" || fail "the new day was greeted twice"
quit_from_tray
echo "PASS: midnight"

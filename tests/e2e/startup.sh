#!/usr/bin/env bash
# Started in a folder with messages for today, Tocsin pops up the one that is due, schedules the one whose
# window lies ahead, stays in the tray after the box is closed, and ends when asked.
. "$(dirname "$0")/lib.sh"

message "Hello" "12/22/2026" "Hello from the test"
message "Later" "12/22/2026" "Later today" 0 "12/22/2026" "03:00:00 pm" "04:00:00 pm"
message "Tomorrow" "12/23/2026" "Not yet"
printf '#03:00:00 pm#, "Later today"\r\n' >"$E2E_WORK/expected.Timerfile"

start_tocsin "2026-12-22 13:59:30"
box=$(wait_for_box "Tocsin has a message for you:" "Hello from the test\n\n[ Final message: 12/22/2026 ]")
tray_icon >/dev/null
press "$box" Return
wait_for_bytes "$PROGRAM/Timerfile" "$E2E_WORK/expected.Timerfile"
sleep 1
no_window "Tocsin has a message for you:" || fail "a second reminder box appeared"
tocsin_running || fail "Tocsin ended when its box was closed"

quit_from_tray
[ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile left behind"
[ ! -e "$PROGRAM/Temp" ] || fail "Temp left behind"
echo "PASS: startup"

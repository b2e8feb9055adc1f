#!/usr/bin/env bash
# Tocsin.exe under Wine with its clock moved: a message whose window lies ahead is scheduled at start-up and
# shown when its window opens, and across midnight the message of the new day pops up. libfaketime reaches the
# Windows program through Wine, whose clock calls end in the C library's.
. "$(dirname "$0")/wine-lib.sh"

message "Later" "12/22/2026" "Later today" 0 "12/22/2026" "02:00:00 pm" "03:00:00 pm"
message "Tomorrow" "12/23/2026" "Due tomorrow"
printf '#02:00:00 pm#, "Later today"\r\n' >"$E2E_WORK/expected.Timerfile"

start_tocsin "2026-12-22 12:00:00"
tray_icon >/dev/null
wait_for_bytes "$PROGRAM/Timerfile" "$E2E_WORK/expected.Timerfile" 30
no_window "Tocsin has a message for you:" || fail "a reminder box at start-up"

# The message timer looks every 10 s: the window's start is seen within one tick.
set_clock "2026-12-22 13:59:57"
box=$(wait_for_box "Tocsin" "Later today" 30)
press "$box" Return
sleep 1
no_window "Tocsin" || fail "the scheduled reminder came twice"

set_clock "2026-12-22 23:59:57"
box=$(wait_for_box "Tocsin has a message for you:" "Due tomorrow\n\n[ Final message: 12/23/2026 ]" 30)
press "$box" Return
tocsin_running || fail "Tocsin ended when the new day's box was closed"

quit_from_tray
echo "PASS: Windows build, a window ahead and midnight under Wine"

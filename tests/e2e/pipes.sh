#!/usr/bin/env bash
# Pipes in the program folder, named like messages or like Tocsin's work files, hang nothing: the due reminder
# shows, the schedule is written, and Edit on a message that has become a pipe says that it cannot be read.
. "$(dirname "$0")/lib.sh"

message "Hello" "12/22/2026" "Hello from the test"
message "Later" "12/22/2026" "Later today" 0 "12/22/2026" "03:00:00 pm" "04:00:00 pm"
mkfifo "$PROGRAM/pipe.tcn" "$PROGRAM/Temp" "$PROGRAM/Timerfile"
ln -s pipe.tcn "$PROGRAM/to pipe.tcn"
printf '#03:00:00 pm#, "Later today"\r\n' >"$E2E_WORK/expected.Timerfile"

start_tocsin "2026-12-22 10:00:00"
close_box "Tocsin has a message for you:" "Hello from the test" 15
wait_for_bytes "$PROGRAM/Timerfile" "$E2E_WORK/expected.Timerfile"
[ ! -e "$PROGRAM/Temp" ] || fail "the pipe named Temp is still there"

# A listed message that has become a pipe while Tocsin runs; Edit reads the first entry, "Hello".
rm "$PROGRAM/Hello.tcn"
mkfifo "$PROGRAM/Hello.tcn"
icon=$(tray_icon)
double_click "$icon"
main=$(wait_for_main 10)
press "$main" alt+e
close_box "Tocsin" 'The message "Hello" could not be read:' 10
sleep 0.5
tocsin_running || fail "Tocsin ended after the failed Edit"
quit_from_tray
[ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile left behind"
echo "PASS: pipes in the program folder"

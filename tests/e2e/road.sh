#!/usr/bin/env bash
# The road of one message: typed into the real window, dated with the picker, reminded a day early, given
# a window, saved; then the file on disk, today's schedule, and the reminder at the start of its window.
. "$(dirname "$0")/lib.sh"

start_tocsin "2026-12-22 09:59:00"
main=$(wait_for_main 10)
xdotool windowactivate --sync "$main"
sleep 0.5
# The description box has the focus with its placeholder selected: typing replaces it.
xdotool type --delay 20 "Dentist"
xdotool key Tab
xdotool type --delay 20 "Call the dentist"

xdotool key alt+p
calendar=$(wait_for_window "Pick a date" 10)
press "$calendar" Right alt+o
sleep 0.5
no_window "Pick a date" || fail "the date picker stayed open"
# OK put the focus on the spinner: one day prior.
xdotool key Up

xdotool key alt+o
optional=$(wait_for_window "Optional settings" 10)
press "$optional" 1 0
xdotool key Tab 1 1
sleep 0.3
xdotool key alt+i
close_box "Tocsin" "Timesetings included, save your message." 10
sleep 0.3
press "$main" alt+s
printf '"12/23/2026","Call the dentist","1","12/22/2026","10:00:00 am","11:00:00 am"\r\n' >"$E2E_WORK/expected.tcn"
printf '#10:00:00 am#, "Call the dentist"\r\n' >"$E2E_WORK/expected.Timerfile"
wait_for_bytes "$PROGRAM/Dentist.tcn" "$E2E_WORK/expected.tcn"
wait_for_bytes "$PROGRAM/Timerfile" "$E2E_WORK/expected.Timerfile"

press "$main" alt+h
sleep 0.5
no_box "Tocsin" "Call the dentist" || fail "the reminder came before its window started"
close_box "Tocsin" "Call the dentist" 90
quit_from_tray
echo "PASS: road of one message"

#!/usr/bin/env bash
# Tocsin is reachable from its tray icon: a single click does nothing, a double click shows the window, the
# menu reaches Show Settings, Status, About and Exit, and Exit answered Yes ends it cleanly.
. "$(dirname "$0")/lib.sh"

message "Next week" "12/29/2026" "Not due yet"
message "Long ago" "11/01/2026" "Past"
message "Later" "12/22/2026" "Later today" 0 "12/22/2026" "11:00:00 pm" "11:30:00 pm"
start_tocsin "2026-12-22 10:00:00"
icon=$(tray_icon)
no_window "Tocsin" || fail "the main window showed although messages exist"
[ -f "$PROGRAM/Temp" ] || fail "the message of long ago is not in the stale list"
[ -f "$PROGRAM/Timerfile" ] || fail "the window ahead is not on today's schedule"

xdotool mousemove --window "$icon" 8 8 click 1
sleep 1.5
no_window "Tocsin" || fail "a single click opened the main window"
double_click "$icon"
main=$(wait_for_main 10)
# Its first activation names the stale messages, once.
close_box "Information:" "Some previously saved messages are older than 30 days:\n\n-Message dated 11/01/2026 description: Long ago" 10
sleep 0.5
[ ! -e "$PROGRAM/Temp" ] || fail "the stale list outlived its notice"
press "$main" alt+h
sleep 0.5
no_window "Tocsin" || fail "Hide left the window on the screen"

menu_command s
main=$(wait_for_main 10)
press "$main" alt+h
sleep 0.5
no_window "Tocsin" || fail "Hide after Show Settings left the window on the screen"

menu_command t
close_box "Status for 12/22/2026" "You have an upcoming message at:\n----- 11:00:00" 10

menu_command a
about=$(wait_for_window "About" 10)
press "$about" Return
sleep 0.5
no_window "About" || fail "Ok did not close the About box"

menu_command x
question=$(wait_for_window "Terminate" 10)
press "$question" Return
sleep 0.5
tocsin_running || fail "Exit answered No ended Tocsin"

# The shutdown deletes both working files: today's schedule, and a stale list as a start-up leaves it.
printf '"-Message dated 11/01/2026 description: Long ago"\r\n' >"$PROGRAM/Temp"
[ -f "$PROGRAM/Timerfile" ] || fail "today's schedule is gone before the quit"
quit_from_tray
tray_has_icon && fail "the icon stayed in the tray"
[ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile left behind"
[ ! -e "$PROGRAM/Temp" ] || fail "Temp left behind"
echo "PASS: tray"

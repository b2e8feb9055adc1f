#!/usr/bin/env bash
# A modal dialog minimised (openbox offers that on dialogs whatever Tocsin asks), while the user works in
# another program: a double click on the tray icon, or Show Settings from its menu, brings the dialog back,
# restored and focused.
. "$(dirname "$0")/lib.sh"

message "Next week" "12/29/2026" "Not due yet"
start_tocsin "2026-12-22 10:00:00"
icon=$(tray_icon)
double_click "$icon"
main=$(wait_for_main 10)

iconic() {
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: Iconic"
}

# minimise ID: the dialog is minimised by the window manager, and another program has the focus.
minimise() {
    # Asked again until it is done: a request that comes before the window manager has taken the new window on
    # is lost.
    for _ in $(seq 1 25); do
        xdotool windowminimize "$1" 2>/dev/null || true
        sleep 0.2
        iconic "$1" && break
    done
    iconic "$1" || fail "the dialog could not be minimised"
    xmessage "Another program" &
    other=$!
    other_id=$(wait_for_window "xmessage" 10)
    xdotool windowactivate --sync "$other_id"
}

# wait_for_front ID: the window is back, not minimised, and has the focus.
wait_for_front() {
    for _ in $(seq 1 50); do
        ! iconic "$1" && [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

press "$main" alt+p
picker=$(wait_for_window "Pick a date" 10)
minimise "$picker"
double_click "$icon"
wait_for_front "$picker" || fail "a double click on the icon left the minimised date picker out of reach"
kill "$other"
press "$picker" Escape
sleep 0.5
no_window "Pick a date" || fail "the date picker did not close"

# A keystroke in the description makes the time window dialog available.
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" 40 112 click 1
xdotool type --delay 20 "Dentist"
press "$main" alt+o
optional=$(wait_for_window "Optional settings" 10)
minimise "$optional"
menu_command s
wait_for_front "$optional" || fail "Show Settings left the minimised time window dialog out of reach"
kill "$other"
press "$optional" Escape
sleep 0.5
no_window "Optional settings" || fail "the time window dialog did not close"
tocsin_running || fail "Tocsin ended"
quit_from_tray
echo "PASS: a minimised modal dialog is brought back"

#!/usr/bin/env bash
# A click on the main window while the date picker or the time window dialog is open, on its title bar as on its
# controls, and also when the user comes back from another program that way, gives the keyboard back to the
# dialog, raised: the keys the user then types (Escape here) reach the dialog, never the main window.
. "$(dirname "$0")/lib.sh"

message "Next week" "12/29/2026" "Not due yet"
start_tocsin "2026-12-22 10:00:00"
double_click "$(tray_icon)"
main=$(wait_for_main 10)
xmessage "Another program" &
other=$!
other_id=$(wait_for_window "xmessage" 10)

# click_owner DIALOG WHERE [FROM]: a click on the main window's title bar or on its list's caption, which the
# dialog centred on it leaves in sight, from the other program when FROM is "elsewhere"; the dialog has the
# keyboard after it.
click_owner() {
    local x y
    [ "${3:-}" != elsewhere ] || xdotool windowactivate --sync "$other_id"
    if [ "$2" = title ]; then
        read -r x y _ < <(frame_of "$main")
        xdotool mousemove $((x + 60)) $((y + 8)) click 1
    else
        xdotool mousemove --window "$main" 60 10 click 1
    fi
    for _ in $(seq 1 30); do
        sleep 0.1
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] || continue
        # Still so a moment later: the main window did not take it after all.
        sleep 0.5
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    done
    fail "a click on the main window's $2 ${3:-} took the keyboard from '$(xdotool getwindowname "$1")'"
}

press "$main" alt+p
picker=$(wait_for_window "Pick a date" 10)
click_owner "$picker" caption
click_owner "$picker" title
click_owner "$picker" caption elsewhere
xdotool key Escape
sleep 0.5
no_window "Pick a date" || fail "Escape after the click did not close the date picker"

# A keystroke in the description makes the time window dialog available.
xdotool mousemove --window "$main" 40 112 click 1
xdotool type --delay 20 "Dentist"
press "$main" alt+o
optional=$(wait_for_window "Optional settings" 10)
click_owner "$optional" caption
click_owner "$optional" title elsewhere
xdotool key Escape
sleep 0.5
no_window "Optional settings" || fail "Escape after the click did not close the time window dialog"
kill "$other"
tocsin_running || fail "Tocsin ended"
quit_from_tray
echo "PASS: a modal dialog keeps the keyboard from the main window"

#!/usr/bin/env bash
# Tocsin.exe under Wine: Status from the icon's menu, closed by one Enter held down and let go as a person does,
# and Status again, closed the same way: the key's release goes to another window once the box has closed, and
# the next box still takes the next press of that key as a press. The same with Escape.
. "$(dirname "$0")/wine-lib.sh"

# held ID KEY: the window gets the keyboard and the key goes down, stays down a moment and comes up.
held() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    xdotool keydown "$2"
    sleep 0.15
    xdotool keyup "$2"
}

message "Tomorrow" "12/23/2026" "Not yet"
start_tocsin "2026-12-22 10:00:00"
tray_icon >/dev/null
for key in Return Return Escape Escape; do
    menu_command 2
    # Once the box has taken its Ctrl+C, it takes keys.
    box=$(wait_for_box "Status 12/22/2026" "You have no messages waiting today." 20)
    held "$box" "$key"
    sleep 1
    no_window "Status 12/22/2026" || fail "one $key did not close the status box"
    tocsin_running || fail "Tocsin ended when the status box was closed"
done

quit_from_tray
echo "PASS: Windows build, one key closes each status box under Wine"

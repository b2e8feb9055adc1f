#!/usr/bin/env bash
# On Xfce's own panel, a StatusNotifierItem host: the icon is found on a picture of the panel and clicked as a
# user clicks it. A single click, the panel's activation, opens the main window, a right click shows the menu
# that Tocsin exports, whose every command works, and Exit answered Yes ends Tocsin with status 0.
. "$(dirname "$0")/lib.sh"

command -v xfce4-panel >/dev/null || skip "no xfce4-panel"

# The panel's settings, read by xfconfd, which the bus starts: written before the bus starts.
export XDG_CONFIG_HOME="$E2E_WORK/config" XDG_CACHE_HOME="$E2E_WORK/cache" XDG_DATA_HOME="$E2E_WORK/data"
write_xfce_panel_settings "$XDG_CONFIG_HOME"
start_session_bus
start_virtual_desktop notray
# Before the panel, which would otherwise have the bus start one that knows no display.
start_accessibility
XDG_RUNTIME_DIR="$E2E_WORK/tmp" xfce4-panel >"$E2E_WORK/panel.log" 2>&1 &
TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $!"
wait_for_sni_host 30

# panel_icon: "x y" on the screen of the middle of Tocsin's bell in the panel, found on a picture of it.
panel_icon() {
    local panel geometry found
    for _ in $(seq 1 50); do
        for panel in $(xdotool search --classname xfce4-panel 2>/dev/null); do
            geometry=$(xwininfo -id "$panel" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF}
                /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
            # shellcheck disable=SC2086
            set -- $geometry
            [ "${3:-0}" -gt 100 ] || continue
            import -window root -crop "${3}x${4}+${1}+${2}" "$E2E_WORK/panel.png" 2>/dev/null || continue
            found=$(/usr/bin/python3 "$E2E_TOP/tests/e2e/trayshot.py" bell "$E2E_WORK/panel.png")
            # shellcheck disable=SC2086
            [ -n "$found" ] && { echo $found | awk -v x="$1" -v y="$2" '{print x + $1 + int($3 / 2), y + $2 + int($4 / 2)}'; return 0; }
        done
        sleep 0.2
    done
    fail "no bell in the panel"
}

# host_menu: true while the panel shows a menu of its own drawing.
host_menu() {
    local id
    for id in $(xdotool search --onlyvisible --classname wrapper-2.0 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | awk '/Height:/ {exit !($NF > 60)}' && return 0
    done
    return 1
}

# panel_menu_command KEY: a right click on the bell, then the item with that access key in the panel's menu.
panel_menu_command() {
    local x y
    read -r x y < <(panel_icon)
    for _ in 1 2 3; do
        xdotool mousemove "$x" "$y" click 3
        for _ in $(seq 1 20); do
            host_menu && break 2
            sleep 0.1
        done
    done
    host_menu || fail "the panel showed no menu for Tocsin's icon"
    sleep 0.3
    xdotool key "$1"
}

message "Next week" "12/29/2026" "Not due yet"
message "Soon" "12/24/2026" "Buy the tree" 2 "12/22/2026"
start_tocsin "2026-12-22 10:00:00"
close_box "Tocsin has a message for you:" "Buy the tree\n\n[ Final message: 12/24/2026 ]" 15
item=$(sni_item)
[ "$(sni_menu_path "$item")" != /NO_DBUSMENU ] || fail "Tocsin exports no menu"
read -r x y < <(panel_icon)
# The bell keeps its proportions in the panel's slot.
bell_on "$E2E_WORK/panel.png" >/dev/null

no_window "Tocsin" || fail "the main window is on the screen before any click"
xdotool mousemove "$x" "$y" click 1
main=$(wait_for_main 10)
press "$main" alt+h
sleep 0.5
no_window "Tocsin" || fail "Hide left the window on the screen"

panel_menu_command t
close_box "Status 12/22/2026" "You have no messages waiting today." 10
sleep 0.3
panel_menu_command a
about=$(wait_for_box "About" "Version 2.0.6" 10)
# While the About box is open, tray notifications are dropped: Status picked meanwhile shows nothing.
panel_menu_command t
sleep 1
no_window "Status 12/22/2026" || fail "Status picked while the About box was open ran"
press "$about" Return
sleep 0.5
no_window "About" || fail "Ok did not close the About box"

panel_menu_command s
main=$(wait_for_main 10)
press "$main" alt+h
sleep 0.5

panel_menu_command x
question=$(wait_for_box "Terminate" "Are you sure you want to quit?" 10)
press "$question" alt+n
sleep 0.5
tocsin_running || fail "Exit answered No ended Tocsin"
panel_menu_command x
question=$(wait_for_box "Terminate" "Are you sure you want to quit?" 10)
press "$question" alt+y
wait_for_exit 10
sleep 0.5
sni_item_gone || fail "the icon stayed in the panel"
[ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile left behind"

# exit_over_dbus: Exit picked in the exported menu, as the panel sends it, Yes to the question, and Tocsin ends
# with status 0.
exit_over_dbus() {
    local question
    sni_click "$(sni_item)" "E_xit"
    question=$(wait_for_box "Terminate" "Are you sure you want to quit?" 10)
    press "$question" alt+y
    wait_for_exit 10
}

# Exit chosen from the exported menu while a start-up box is open: the start ends there, before the event loop
# runs, with no further box and no work file written again, and Tocsin ends with status 0.
message "Also" "12/22/2026" "Also due today"
message "Later" "12/22/2026" "Later today" 0 "12/22/2026" "03:00:00 pm" "04:00:00 pm"
message "Old" "11/01/2026" "Long past"
start_tocsin "2026-12-22 10:00:00"
wait_for_box "Tocsin has a message for you:" "[ Final message: " 15 >/dev/null
exit_over_dbus
sleep 0.5
sni_item_gone || fail "the icon stayed in the panel after Exit during a start-up box"
[ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile written after Exit during a start-up box"
[ ! -e "$PROGRAM/Temp" ] || fail "Temp written after Exit during a start-up box"

# The same while a fired reminder's box is open, the event loop running: its rescan does not write Timerfile
# again.
rm "$PROGRAM/Soon.tcn" "$PROGRAM/Also.tcn"
message "Fired" "12/22/2026" "The window opens" 0 "12/22/2026" "10:00:00 am" "11:00:00 am"
start_tocsin "2026-12-22 09:59:55"
wait_for_box "Tocsin" "The window opens" 30 >/dev/null
exit_over_dbus
[ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile written after Exit during a fired reminder's box"
echo "PASS: xfce panel"

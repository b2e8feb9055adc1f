#!/usr/bin/env bash
# While a box is open, Tocsin's icon on a tray of the old kind still answers, as it does on a panel that draws
# it: a right click opens the menu over the box, Status shows its report, Show Settings and a double click on
# the icon bring no main window up against the box, Exit answered No leaves the box waiting, and Exit answered
# Yes ends Tocsin with status 0: from a start-up reminder, from the question about a window already past, and
# from a reminder that fired while the event loop runs. The main window stays out of reach behind the box. With
# "xfce" as the second argument, the tray is Xfce's panel, which Tocsin reaches as a tray of the old kind from a
# session bus without its StatusNotifierItem watcher. With "elsewhere", trayer again, from an environment without a
# runtime folder and with another home, and a reminder of the new day that comes at midnight as well.
. "$(dirname "$0")/lib.sh"
desktop=${2:-trayer}
if [ "$desktop" = elsewhere ]; then
    mkdir -p "$E2E_WORK/home"
    TOCSIN_WRAPPER=(env -u XDG_RUNTIME_DIR HOME="$E2E_WORK/home")
fi

if [ "$desktop" = xfce ]; then
    command -v xfce4-panel >/dev/null || skip "no xfce4-panel"
    export XDG_CONFIG_HOME="$E2E_WORK/config" XDG_CACHE_HOME="$E2E_WORK/cache" XDG_DATA_HOME="$E2E_WORK/data"
    write_xfce_panel_settings "$XDG_CONFIG_HOME"
    # The panel's bus, with its watcher; Tocsin and the screen reader have a bus of their own without one, and
    # Tocsin finds the panel's tray by its selection on the X server.
    start_session_bus
    panel_bus=$DBUS_SESSION_BUS_ADDRESS
    start_virtual_desktop notray
    lines=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $(echo "$lines" | sed -n 2p)"
    DBUS_SESSION_BUS_ADDRESS=$(echo "$lines" | sed -n 1p)
    # Before the panel, which would otherwise have its bus start one that knows no display.
    start_accessibility
    DBUS_SESSION_BUS_ADDRESS=$panel_bus XDG_RUNTIME_DIR="$E2E_WORK/tmp" xfce4-panel >"$E2E_WORK/panel.log" 2>&1 &
    TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $!"
    BUS_AS=(env DBUS_SESSION_BUS_ADDRESS="$panel_bus")
    wait_for_sni_host 30
    BUS_AS=()

    # The icon's window inside the panel, once it is shown there.
    tray_icon() {
        local id
        for _ in $(seq 1 100); do
            id=$(xwininfo -root -tree 2>/dev/null | awk '
                /"xfce4-panel": \("xfce4-panel" "Xfce4-panel"\)/ && !depth { match($0, /^ */); depth = RLENGTH; next }
                depth { match($0, /^ */); if (RLENGTH <= depth) depth = 0 }
                depth && /"Tocsin": \("Tocsin" "Tocsin"\)/ { print $1; exit }')
            [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' && { sleep 0.3; echo "$id"; return 0; }
            sleep 0.1
        done
        fail "Tocsin's icon is not in Xfce's panel"
    }
fi

# menu_command KEY: as the shared step, once the menu is on the screen: a key typed before it is there would go to
# the box, which may refuse keys for a while after it came.
menu_command() {
    local icon before
    icon=$(tray_icon)
    before=$(xdotool search --onlyvisible --class '^Tocsin$' 2>/dev/null | wc -l)
    xdotool mousemove --window "$icon" 8 8 click 3
    for _ in $(seq 1 50); do
        [ "$(xdotool search --onlyvisible --class '^Tocsin$' 2>/dev/null | wc -l)" -gt "$before" ] && break
        sleep 0.1
    done
    sleep 0.3
    xdotool key "$1"
}

# exit_during WHAT: Exit from the menu and Yes over the open box: Tocsin ends with status 0, and its schedule goes
# with it.
exit_during() {
    local question
    menu_command x
    question=$(wait_for_box "Terminate" "Are you sure you want to quit?" 10)
    press "$question" alt+y
    wait_for_exit 10
    [ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile left behind after Exit during $1"
}

# main_window_shown: the main window is on the screen (the boxes titled "Tocsin" do not count).
main_window_shown() {
    ! no_box "Tocsin" "Previously saved messages:"
}

# A reminder at the start, before the event loop runs.
message "Soon" "12/24/2026" "Buy the tree" 2 "12/22/2026"
start_tocsin "2026-12-22 10:00:00"
icon=$(tray_icon)
box=$(wait_for_box "Tocsin has a message for you:" "Buy the tree" 15)
menu_command t
close_box "Status 12/22/2026" "You have no messages waiting today." 10
double_click "$icon"
sleep 1
main_window_shown && fail "a double click showed the main window against the open box"
menu_command s
sleep 1
main_window_shown && fail "Show Settings showed the main window against the open box"
menu_command x
question=$(wait_for_box "Terminate" "Are you sure you want to quit?" 10)
press "$question" alt+n
sleep 0.5
tocsin_running || fail "Exit answered No ended Tocsin"
box=$(wait_for_box "Tocsin has a message for you:" "Buy the tree" 5)
exit_during "a start-up box"

# The question about a window that has passed today.
rm "$PROGRAM/Soon.tcn"
message "Missed" "12/22/2026" "The window has passed" 0 "12/22/2026" "08:00:00 am" "09:00:00 am"
start_tocsin "2026-12-22 10:00:00"
icon=$(tray_icon)
wait_for_box "Tocsin" "You had a message planned for today at 08:00:00 am" 15 >/dev/null
exit_during "the missed window's question"

# A reminder that fires while the event loop runs.
rm "$PROGRAM/Missed.tcn"
message "Fired" "12/22/2026" "The window opens" 0 "12/22/2026" "10:00:00 am" "11:00:00 am"
start_tocsin "2026-12-22 09:59:55"
icon=$(tray_icon)
wait_for_box "Tocsin" "The window opens" 30 >/dev/null
double_click "$icon"
sleep 1
main_window_shown && fail "a double click showed the main window against a fired reminder"
menu_command t
close_box "Status for 12/22/2026" "" 10
exit_during "a fired reminder's box"

if [ "$desktop" = elsewhere ]; then
    # The new day's reminder, across midnight.
    rm "$PROGRAM/Fired.tcn"
    message "Tomorrow" "12/23/2026" "Good morning"
    start_tocsin "2026-12-22 23:59:55"
    icon=$(tray_icon)
    wait_for_box "Tocsin has a message for you:" "Good morning" 30 >/dev/null
    menu_command t
    close_box "Status 12/23/2026" "You have no messages waiting today." 10
    double_click "$icon"
    sleep 1
    main_window_shown && fail "a double click showed the main window against the new day's reminder"
    exit_during "the new day's reminder"
fi
echo "PASS: the icon answers while a box is open ($desktop)"

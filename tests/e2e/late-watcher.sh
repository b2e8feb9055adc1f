#!/usr/bin/env bash
# On X11 without a tray of the old kind, a StatusNotifierItem host that comes after Tocsin, while a reminder box
# is open: Tocsin keeps its main window in sight until then, and its icon registers with the host's watcher
# within a few seconds, with its menu. Hide then puts the window into the tray, one Activate opens it, and the
# exported menu's Exit answered Yes ends Tocsin with status 0, taking the icon along. With "elsewhere" as the
# second argument, Tocsin runs without a runtime folder and with another home, and midnight passes, with the new
# day's reminder, while it waits for the host.
. "$(dirname "$0")/lib.sh"
elsewhere=${2:-}

/usr/bin/python3 -c 'import dbus, dbus.mainloop.glib, gi' 2>/dev/null || skip "no python3-dbus"

message "Next week" "12/29/2026" "Not due yet"
message "Soon" "12/24/2026" "Buy the tree" 2 "12/22/2026"
start="2026-12-22 10:00:00"
if [ -n "$elsewhere" ]; then
    mkdir -p "$E2E_WORK/home"
    TOCSIN_WRAPPER=(env -u XDG_RUNTIME_DIR HOME="$E2E_WORK/home")
    message "New day" "12/23/2026" "Good morning"
    start="2026-12-22 23:59:55"
fi
start_tocsin "$start" notray
box=$(wait_for_box "Tocsin has a message for you:" "Buy the tree\n\n[ Final message: 12/24/2026 ]" 15)
if [ -n "$elsewhere" ]; then
    press "$box" Return
    box=$(wait_for_box "Tocsin has a message for you:" "Good morning" 25)
fi
# Tocsin has looked for a tray, found none, and looks on.
sleep 2
/usr/bin/python3 "$E2E_TOP/tests/e2e/sniwatcher.py" >"$E2E_WORK/watcher.log" 2>&1 &
TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $!"
wait_for_sni_host 10
item=$(sni_item 8)
[ "$(sni_menu_path "$item")" != /NO_DBUSMENU ] || fail "Tocsin exports no menu"
press "$box" Return
main=$(wait_for_main 10)
press "$main" alt+h
sleep 0.5
no_window "Tocsin" || fail "Hide did not put the window into the tray that came"

sni_call "$item" Activate 0 0 >/dev/null
main=$(wait_for_main 10)
press "$main" alt+h
sleep 0.5
sni_click "$item" "E_xit"
question=$(wait_for_box "Terminate" "Are you sure you want to quit?" 10)
press "$question" alt+y
wait_for_exit 10
sleep 0.5
sni_item_gone || fail "the icon stayed with the watcher"
echo "PASS: late watcher"

#!/usr/bin/env bash
# On X11 without a tray of the old kind, a StatusNotifierWatcher that owns its name but is no tray: with "hangs"
# as the second argument it never answers, with "lies" it says that a host has registered but never answers the
# question for its description that Qt asks first. Either way the start's reminder comes at once, Tocsin makes
# no icon that no tray would show, the main window stays in sight, Hide minimises it instead of losing it, and
# Exit from it ends Tocsin with status 0.
. "$(dirname "$0")/lib.sh"
mode=${2:?hangs or lies}

/usr/bin/python3 -c 'import dbus, dbus.mainloop.glib, gi' 2>/dev/null || skip "no python3-dbus"

message "Next week" "12/29/2026" "Not due yet"
message "Soon" "12/24/2026" "Buy the tree" 2 "12/22/2026"
start_session_bus
start_virtual_desktop notray
/usr/bin/python3 "$E2E_TOP/tests/e2e/sniwatcher.py" "$mode" >"$E2E_WORK/watcher.log" 2>&1 &
TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $!"
for _ in $(seq 1 50); do
    grep -q ready "$E2E_WORK/watcher.log" && break
    sleep 0.1
done
grep -q ready "$E2E_WORK/watcher.log" || fail "the watcher did not start: $(cat "$E2E_WORK/watcher.log")"
start_tocsin "2026-12-22 10:00:00" notray
# Qt itself would wait 25 s for the description before the first box.
box=$(wait_for_box "Tocsin has a message for you:" "Buy the tree\n\n[ Final message: 12/24/2026 ]" 10)
press "$box" Return
main=$(wait_for_main 10)
# Tocsin has looked for a tray again meanwhile, and found none.
sleep 4
press "$main" alt+h
sleep 1
xprop -id "$main" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' ||
    fail "Hide did not leave the window minimised, in reach: $(xprop -id "$main" WM_STATE 2>&1)"
press "$main" alt+x
question=$(wait_for_box "Terminate" "Are you sure you want to quit?" 10)
press "$question" alt+y
wait_for_exit 10
echo "PASS: a watcher that $mode"

#!/usr/bin/env bash
# On a desktop without a tray the main window stays in sight; a tray that comes later still gets the icon.
. "$(dirname "$0")/lib.sh"

message "Next week" "12/29/2026" "Not due yet"
start_tocsin "2026-12-22 10:00:00" notray
main=$(wait_for_main 10)
press "$main" alt+h
sleep 0.5
# Minimised, not withdrawn: the desktop still shows it in its task list.
xprop -id "$main" WM_STATE | grep -q 'window state: Iconic' || fail "Hide took the window out of reach without a tray"
start_tray
tray_icon >/dev/null
quit_from_tray
echo "PASS: late tray"

#!/usr/bin/env bash
# A read-only program folder that holds the stale list and the schedule of an earlier run: each is reported
# once as a file that cannot be deleted, the stale notice does not come back at every activation, and Status
# does not take the earlier run's schedule for today's.
. "$(dirname "$0")/lib.sh"
skip_unless_namespaces

message "Next week" "12/29/2026" "Not due yet"
printf '"-Message dated 1/1/2026 description: From an earlier run"\r\n' >"$PROGRAM/Temp"
printf '#03:00:00 pm#, "From an earlier run"\r\n' >"$PROGRAM/Timerfile"
read_only "$PROGRAM"
start_tocsin "2026-12-22 10:00:00"
close_box "Error" "Temp (Read-only file system)" 15
close_box "Error" "Timerfile (Read-only file system)" 10

# Shown, hidden and shown again: the window's activations bring up no notice.
icon=$(tray_icon)
for _ in 1 2; do
    double_click "$icon"
    main=$(wait_for_main 10)
    sleep 2
    no_box "Information:" "older than 30 days" || fail "the stale notice showed a list that is not this run's"
    press "$main" alt+h
    sleep 0.5
done

menu_command t
close_box "Status 12/22/2026" "You have no messages waiting today." 10
sleep 0.5
no_box "Error" "Read-only file system" || fail "a file that cannot be deleted was reported again"
quit_from_tray
echo "PASS: leftovers of an earlier run in a read-only folder"

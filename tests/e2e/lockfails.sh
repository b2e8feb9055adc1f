#!/usr/bin/env bash
# A lock that cannot be made, neither in the program folder nor in the runtime folder, as neither can be
# written, is reported as such; Tocsin does not call itself already running but shows its reminders and runs on.
. "$(dirname "$0")/lib.sh"
skip_unless_namespaces

message "Hello" "12/22/2026" "Hello from the test"
read_only "$PROGRAM" "$E2E_WORK/tmp"
start_tocsin "2026-12-22 10:00:00"
close_box "Error" "cannot be made" 15
close_box "Tocsin has a message for you:" "Hello from the test" 10
no_box "Tocsin - Information" "allready running" || fail "a failed lock was taken for an earlier instance"
quit_from_tray
echo "PASS: a lock that cannot be made"

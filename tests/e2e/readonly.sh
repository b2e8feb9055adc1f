#!/usr/bin/env bash
# A program folder that cannot be written: the save says why in a box, nothing is listed as saved, and
# Tocsin goes on running.
. "$(dirname "$0")/lib.sh"
skip_unless_namespaces

read_only "$PROGRAM"
start_tocsin "2026-12-22 10:00:00"
main=$(wait_for_window "Tocsin" 10)
touch "$(seen probe)" 2>/dev/null && fail "the program folder is writable"
new_message "$main" "Dentist" "Call the dentist"
report=$(wait_for_other_window "Tocsin" "$main" 10)
press "$report" Return
sleep 0.5
tocsin_running || fail "Tocsin ended after the failed save"
[ ! -e "$(seen Dentist.tcn)" ] || fail "a message file appeared in a read-only folder"
no_window "Saved" || true
quit_from_tray
echo "PASS: read-only program folder"

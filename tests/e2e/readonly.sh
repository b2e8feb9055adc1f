#!/usr/bin/env bash
# A program folder that cannot be written: the save says why in a box, nothing is listed as saved, and
# Tocsin goes on running.
. "$(dirname "$0")/lib.sh"
skip_unless_namespaces

read_only "$PROGRAM"
start_tocsin "2026-12-22 10:00:00"
main=$(wait_for_main 10)
touch "$(seen probe)" 2>/dev/null && fail "the program folder is writable"
new_message "$main" "Dentist" "Call the dentist"
close_box "Tocsin" "The message \"Dentist\" could not be saved:\nPath/File access error: $PROGRAM/Dentist.tcn (Read-only file system)" 10
sleep 0.5
tocsin_running || fail "Tocsin ended after the failed save"
[ ! -e "$(seen Dentist.tcn)" ] || fail "a message file appeared in a read-only folder"
# The list of saved messages, read as a screen reader reads it, does not show the message.
listed=$(/usr/bin/python3 "$ATSPI" controls Tocsin | awk -F '\t' '$1 == "combo box" && $3 == "Previously saved messages:" {print $2}')
[ -n "$listed" ] || fail "the main window shows no list of saved messages"
[ "$listed" != "Dentist" ] || fail "the message is listed as saved"
quit_from_tray
echo "PASS: read-only program folder"

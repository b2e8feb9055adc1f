#!/usr/bin/env bash
# A start-up reminder left open over midnight: the new day's message is shown once, by the day change.
. "$(dirname "$0")/lib.sh"

# The start-up reads the folder in its own order: the message of today must come first for its box to hold
# the rest of the scan.
message "a" "12/22/2026" "x"
message "b" "12/22/2026" "x"
order=$(ls -U "$PROGRAM" | grep '\.tcn$')
first=$(echo "$order" | sed -n 1p)
second=$(echo "$order" | sed -n 2p)
message "${first%.tcn}" "12/22/2026" "Seen at start"
message "${second%.tcn}" "12/23/2026" "Good morning"
[ "$(ls -U "$PROGRAM" | grep '\.tcn$')" = "$order" ] || fail "the folder's order changed"

start_tocsin "2026-12-22 23:59:50"
box=$(wait_for_box "Tocsin has a message for you:" "Seen at start" 10)
# Midnight passes while the box waits.
move_clock 30
sleep 5
press "$box" Return
close_box "Tocsin has a message for you:" "Good morning" 15
sleep 6
no_box "Tocsin has a message for you:" "Good morning" || fail "the new day's message was shown twice"
quit_from_tray
echo "PASS: a start-up box open over midnight"

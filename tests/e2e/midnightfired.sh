#!/usr/bin/env bash
# A fired reminder left open over midnight: the window that opened meanwhile, the evening before, is shown once,
# with its alert, before the new day's message.
. "$(dirname "$0")/lib.sh"

message "First" "12/22/2026" "The first window" 0 "12/22/2026" "10:00:00 pm" "11:00:00 pm"
message "Second" "12/22/2026" "The second window" 0 "12/22/2026" "11:00:00 pm" "11:59:00 pm"
message "Next day" "12/23/2026" "Good morning"
start_tocsin "2026-12-22 21:59:50"
box=$(wait_for_box "Tocsin" "The first window" 30)
# The second window opens while the first box waits: it waits too.
set_clock "2026-12-22 23:30:00"
sleep 12
no_box "Tocsin" "The second window" || fail "the second window's reminder came while the first box was open"
# Then the night passes, the box still open.
set_clock "2026-12-23 07:00:00"
sleep 5
press "$box" Return
# Boxes come one at a time: the new day's could not come first and leave this one to be found.
close_box "Tocsin" "The second window" 15
close_box "Tocsin has a message for you:" "Good morning" 15
sleep 12
no_box "Tocsin" "The second window" || fail "the second window's reminder was shown twice"
no_box "Tocsin has a message for you:" "Good morning" || fail "the new day's message was shown twice"
quit_from_tray
echo "PASS: a fired box open over midnight"

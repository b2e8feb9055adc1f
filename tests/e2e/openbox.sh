#!/usr/bin/env bash
# A reminder left open past the start of the next window: that reminder still comes when the box is closed,
# once, and the open box is not shown again meanwhile.
. "$(dirname "$0")/lib.sh"

message "First" "12/22/2026" "The first window opens" 0 "12/22/2026" "02:00:00 pm" "03:00:00 pm"
message "Second" "12/22/2026" "The second window opens" 0 "12/22/2026" "03:00:00 pm" "04:00:00 pm"
start_tocsin "2026-12-22 13:59:50"
tray_icon >/dev/null
first=$(wait_for_box "Tocsin" "The first window opens" 30)
# The user is away: an hour passes while the box waits, and the timer ticks meanwhile.
move_clock 3600
sleep 12
no_box "Tocsin" "The second window opens" || fail "the second reminder came over the open first one"
[ "$(xdotool search --onlyvisible --name '^Tocsin$' | while read -r id; do box_text "$id"; echo; done |
    grep -c 'The first window opens')" -eq 1 ] || fail "the first reminder was shown again while open"
press "$first" Return
close_box "Tocsin" "The second window opens" 20
sleep 12
no_box "Tocsin" "The second window opens" || fail "the second reminder came twice"
no_box "Tocsin" "The first window opens" || fail "the first reminder came twice"
quit_from_tray
echo "PASS: a box open past the next window"

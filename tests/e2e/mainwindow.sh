#!/usr/bin/env bash
# The main window on a real desktop: centred with its frame, Esc on an open list, the field to mend selected
# after a refusal, Enter on the button that has the focus, and Show Settings bringing it to the front.
. "$(dirname "$0")/lib.sh"

message "Next week" "12/29/2026" "Not due yet"
start_tocsin "2026-12-22 10:00:00"
icon=$(tray_icon)
double_click "$icon"
main=$(wait_for_main 10)

# centre_offset: how far the centre of the whole window, frame and title bar included, stands from the centre
# of the screen, as "x y"; nothing while the desktop has not framed the window yet.
centre_offset() {
    local x y width height screen_width screen_height
    read -r x y width height < <(frame_of "$main") || return 0
    read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
    echo $((x + width / 2 - screen_width / 2)) $((y + height / 2 - screen_height / 2))
}

# The whole window stands in the middle of the screen once the desktop has framed it.
for _ in $(seq 1 50); do
    read -r dx dy < <(centre_offset)
    [ -n "${dy:-}" ] && [ "$dx" -ge -1 ] && [ "$dx" -le 1 ] && [ "$dy" -ge -1 ] && [ "$dy" -le 1 ] && break
    sleep 0.1
done
[ -n "${dy:-}" ] || fail "the window has no title bar to centre"
[ "$dx" -ge -1 ] && [ "$dx" -le 1 ] && [ "$dy" -ge -1 ] && [ "$dy" -le 1 ] ||
    fail "the window's centre stands ${dx} px right and ${dy} px below the screen's"

# Esc closes the dropped-down list; only the next Esc reaches the window and asks to quit.
xdotool windowactivate --sync "$main"
sleep 0.3
xdotool mousemove --window "$main" 100 41 click 1
sleep 0.5
xdotool key Escape
sleep 1
no_window "Terminate" || fail "Esc on the open list asked to quit"
xdotool key Escape
question=$(wait_for_box "Terminate" "Are you sure you want to quit?" 10)
press "$question" alt+n
sleep 0.5
tocsin_running || fail "No to the quit question ended Tocsin"

# A refused description is selected: what the user types next replaces it.
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" 40 112 click 1 key ctrl+a
xdotool type --delay 20 "../x"
xdotool mousemove --window "$main" 40 170 click 1 key ctrl+a
xdotool type --delay 20 "Some text"
xdotool key alt+s
close_box "Snorry!" "The following characters are not allowed in a description:" 10
wait_for_field "../x" "../x"
xdotool type --delay 20 "Fixed"
wait_for_field "Fixed" ""

# Five days prior to today lie in the past: the days-prior box gets the focus with its number selected.
xdotool mousemove --window "$main" 202 243 click --repeat 5 --delay 150 1
wait_for_field "5" ""
xdotool key alt+s
close_box "Don't look back: look ahead!" "The PRIOR DAYS setting is incorrect." 10
wait_for_field "5" "5"
xdotool mousemove --window "$main" 202 254 click --repeat 5 --delay 150 1
wait_for_field "0" ""

# Include leaves the focus on Save Message, and Enter presses it.
press "$main" alt+o
optional=$(wait_for_window "Optional settings" 10)
press "$optional" 1 1
sleep 0.3
xdotool key alt+i
close_box "Tocsin" "Timesetings included, save your message." 10
sleep 0.5
xdotool key Return
printf '"12/22/2026","Some text","0","12/22/2026","11:00:00 am","11:59:00 pm"\r\n' >"$E2E_WORK/expected.tcn"
wait_for_bytes "$PROGRAM/Fixed.tcn" "$E2E_WORK/expected.tcn"

# Show Settings brings the window up from behind another one.
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
xmessage -geometry "${screen_width}x${screen_height}+0+0" "A window in front of Tocsin" &
cover=$!
cover_id=$(wait_for_window "xmessage" 10)
xdotool windowactivate --sync "$cover_id"
sleep 0.5
[ "$(xdotool getactivewindow)" = "$cover_id" ] || fail "the covering window did not come to the front"
menu_command s
for _ in $(seq 1 30); do
    [ "$(xdotool getactivewindow)" = "$main" ] && break
    sleep 0.1
done
[ "$(xdotool getactivewindow)" = "$main" ] || fail "Show Settings left the window behind another one"
# Bottom to top; a dock such as the tray may stay above both.
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' | while read -r id; do echo $((id)); done)
echo "$stacking" | sed -n "/^$cover_id\$/,\$p" | grep -qx "$main" || fail "Show Settings did not raise the window"
kill "$cover"

quit_from_tray
echo "PASS: main window"

#!/usr/bin/env bash
# The stale notice of three hundred messages fits the screen, its text scrolling, and comes once.
. "$(dirname "$0")/lib.sh"

for i in $(seq 1 300); do
    message "Old $i" "1/$((i % 28 + 1))/2026" "Long past"
done
start_tocsin "2026-12-22 10:00:00"
icon=$(tray_icon)
double_click "$icon"
box=$(wait_for_box "Information:" "Some previously saved messages are older than 30 days:" 20)
sleep 0.5
read -r top height < <(xwininfo -id "$box" | awk '/Absolute upper-left Y/ {y=$NF} /Height:/ {h=$NF} END {print y, h}')
screen=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[2]}')
[ "$top" -ge 0 ] && [ $((top + height)) -le "$screen" ] ||
    fail "the notice is $height pixels tall at $top on a screen of $screen"
text=$(box_text "$box")
for line in "description: Old 1\\n" "description: Old 300\\n"; do
    case "$text" in *"$line"*) ;; *) fail "the notice lacks '$line'" ;; esac
done
press "$box" Return
sleep 2
no_box "Information:" "older than 30 days" || fail "the notice came again"
quit_from_tray
echo "PASS: a long stale notice"

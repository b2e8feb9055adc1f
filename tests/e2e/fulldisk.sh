#!/usr/bin/env bash
# A full disk: saving over a message says so in a box and leaves the old file whole.
. "$(dirname "$0")/lib.sh"
skip_unless_namespaces

message "Old" "12/29/2026" "The old text"
cp "$PROGRAM/Old.tcn" "$E2E_WORK/Old.tcn"
stage="$E2E_WORK/stage"
mv "$PROGRAM" "$stage"
mkdir -p "$PROGRAM"
# A small tmpfs as the program folder, filled to the last byte before Tocsin starts: room for the program as it
# is built (a debug build grows with the code) and a little more.
room=$(($(du -sm "$stage" | cut -f1) + 8))m
TOCSIN_WRAPPER=(unshare -rm sh -c 'mount -t tmpfs -o size="$3" none "$1" && cp -a "$2"/. "$1"/ &&
    { dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null || true; } && shift 3 && exec "$@"' sh "$PROGRAM" "$stage"
    "$room")
start_tocsin "2026-12-22 10:00:00"
icon=$(tray_icon)
double_click "$icon"
main=$(wait_for_main 10)
new_message "$main" "Old" "A new text much longer than the old one, which the full disk has no room for"
question=$(wait_for_window "Be carefull..." 10)
press "$question" Return
close_box "Tocsin" "The message \"Old\" could not be saved:\nDisk full: $PROGRAM/Old.tcn" 10
sleep 0.5
tocsin_running || fail "Tocsin ended after the failed save"
cmp -s "$(seen Old.tcn)" "$E2E_WORK/Old.tcn" || fail "the old message is not whole"
quit_from_tray
echo "PASS: full disk"

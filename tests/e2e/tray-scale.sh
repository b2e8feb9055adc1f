#!/usr/bin/env bash
# On a screen of twice the density (QT_SCALE_FACTOR=2), Tocsin draws its bell in the tray at the screen's own
# pixels and in its own proportions: sharp and unstretched on a picture of the icon.
. "$(dirname "$0")/lib.sh"

message "Next week" "12/29/2026" "Not due yet"
TOCSIN_WRAPPER=(env QT_SCALE_FACTOR=2)
start_tocsin "2026-12-22 10:00:00"
icon=$(tray_icon)
sleep 1
import -window "$icon" "$E2E_WORK/icon.png"
bell=$(bell_on "$E2E_WORK/icon.png")
read -r _ _ width height <<<"$bell"
echo "bell ${width}x${height} in a slot of $(identify -format %wx%h "$E2E_WORK/icon.png")"
# A bell stretched from half the size is made of 2x2 blocks of one colour; a sharp one is not.
sharp=$(/usr/bin/python3 "$E2E_TOP/tests/e2e/trayshot.py" sharp "$E2E_WORK/icon.png")
echo "blocks of more than one colour: $sharp"
awk -v s="$sharp" 'BEGIN {exit !(s >= 0.2)}' || fail "the bell is blurred: only $sharp of its blocks are sharp"
quit_from_tray
echo "PASS: tray at scale 2"

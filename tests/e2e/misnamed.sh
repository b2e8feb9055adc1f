#!/usr/bin/env bash
# A message file whose name is not valid in the file system's encoding (Latin-1, as copied from an older
# system) is named in a box that asks to rename it; the other messages are read as ever.
. "$(dirname "$0")/lib.sh"

message "Hello" "12/22/2026" "Hello from the test"
latin1=$(printf 'lat\374n.tcn')
printf '"12/22/2026","Written elsewhere","0","12/22/2026","12:00:00 am","12:00:00 am"\r\n' >"$PROGRAM/$latin1"

start_tocsin "2026-12-22 10:00:00"
box=$(wait_for_box "Tocsin" "Tocsin cannot read these message files" 15)
# The name as the system shows it: the byte it cannot read as the replacement character.
box_text "$box" | grep -qF "$(printf 'lat\357\277\275n.tcn')" || fail "the box does not name the file: $(box_text "$box")"
press "$box" Return
close_box "Tocsin has a message for you:" "Hello from the test" 10
sleep 1
no_box "Tocsin" "Tocsin cannot read these message files" || fail "the names were reported twice"
quit_from_tray
echo "PASS: a message file with a name of another encoding"

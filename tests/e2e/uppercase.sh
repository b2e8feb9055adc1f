#!/usr/bin/env bash
# A message file whose suffix is in upper case, as another system may have named it: it is listed and
# reminded, and Edit and Delete work on it by its own name.
. "$(dirname "$0")/lib.sh"

printf '"12/22/2026","Upper case suffix","0","12/22/2026","12:00:00 am","12:00:00 am"\r\n' >"$PROGRAM/Up.TCN"
start_tocsin "2026-12-22 10:00:00"
close_box "Tocsin has a message for you:" "Upper case suffix" 15
icon=$(tray_icon)
double_click "$icon"
main=$(wait_for_main 10)
press "$main" alt+e
for _ in $(seq 1 30); do
    /usr/bin/python3 "$ATSPI" fields 2>/dev/null | grep -q "^Upper case suffix	" && break
    sleep 0.1
done
/usr/bin/python3 "$ATSPI" fields 2>/dev/null | grep -q "^Upper case suffix	" || fail "Edit did not load the message"
no_box "Tocsin" "could not be read" || fail "Edit did not find the file"
press "$main" alt+d
close_box "Destroy..." "Are you sure you want to remove Up permanently?" 10
for _ in $(seq 1 30); do
    [ -e "$PROGRAM/Up.TCN" ] || break
    sleep 0.1
done
[ ! -e "$PROGRAM/Up.TCN" ] || fail "Delete left the file"
no_box "Tocsin" "could not be deleted" || fail "Delete did not find the file"
quit_from_tray
echo "PASS: an upper-case suffix"

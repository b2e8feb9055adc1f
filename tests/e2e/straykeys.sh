#!/usr/bin/env bash
# While the user types in another program's window, a reminder coming due, a box at start-up and the question
# about a window that has passed stay on the screen through a Return pressed just after they appear, meant for
# that window, and can still be read and closed afterwards.
. "$(dirname "$0")/lib.sh"

start_virtual_desktop
start_accessibility

# notes: another program's window, focused, which prints what was typed into it when Return ends it.
notes() {
    zenity --entry --title "Notes" --text "Notes:" >"$E2E_WORK/notes.out" 2>/dev/null &
    NOTES_PID=$!
    TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $NOTES_PID"
    press "$(wait_for_window Notes 20)" ctrl+a BackSpace
}

# stays BOX TEXT: the box is still there after the Return, and says TEXT.
stays() {
    sleep 1.5
    [ "$(xwininfo -id "$1" 2>/dev/null | awk '/Map State/ {print $NF}')" = IsViewable ] ||
        fail "a Return meant for another window closed the box that says '$2'"
    wait_for_box "$(xdotool getwindowname "$1")" "$2" 5 >/dev/null
}

# starting_while_typing: Tocsin starts at 10:00 a moment from now, as at a login while the user already types.
starting_while_typing() {
    set_clock "2026-12-22 10:00:00"
    tocsin_env
    (
        cd "$E2E_WORK"
        sleep 1
        exec env "${TOCSIN_ENV[@]}" "$PROGRAM/Tocsin" >"$E2E_WORK/tocsin.log" 2>&1
    ) &
    TOCSIN_PID=$!
}

# A reminder whose window opens while the user types.
message "Dentist" "12/22/2026" "Call the dentist" 0 "12/22/2026" "02:00:00 pm" "03:00:00 pm"
start_tocsin "2026-12-22 13:59:50"
tray_icon >/dev/null
notes
box=$(typing_until "Tocsin")
stays "$box" "Call the dentist"
close_box "Tocsin" "Call the dentist" 5
sleep 1
no_box "Tocsin" "Call the dentist" || fail "the reminder did not close"
quit_from_tray

# A box at start-up, as when Tocsin starts at login while the user already types.
kill "$NOTES_PID"
rm -f "$PROGRAM/Dentist.tcn"
message "Tree" "12/24/2026" "Buy the tree" 2 "12/22/2026"
notes
starting_while_typing
box=$(typing_until "Tocsin has a message for you:")
stays "$box" "Buy the tree\n\n[ Final message: 12/24/2026 ]"
close_box "Tocsin has a message for you:" "Buy the tree" 5
quit_from_tray

# The question about a window that has passed, at start-up: Return would answer it Yes.
kill "$NOTES_PID"
rm -f "$PROGRAM/Tree.tcn"
message "Dentist" "12/22/2026" "Call the dentist" 0 "12/22/2026" "08:00:00 am" "09:00:00 am"
notes
starting_while_typing
box=$(typing_until "Tocsin")
stays "$box" "You had a message planned for today at 08:00:00 am"
no_box "Tocsin" "Call the dentist" || fail "a Return meant for another window answered the question"
press "$box" alt+n
sleep 1
no_box "Tocsin" "You had a message planned" || fail "the question could not be answered"
quit_from_tray
echo "PASS: keys meant for another window do not close a box"

#!/usr/bin/env bash
# Tocsin.exe under Wine, started in a folder with messages for today: the due one pops up with its text and takes
# no key typed just as it comes, the one whose window lies ahead goes into Timerfile, the icon sits in Wine's
# tray, a double click on it opens the main window, a second Tocsin.exe is refused, and Exit in the icon's menu
# ends it. The program folder's name lies outside the Western code page that Wine's en_US gives, as a user's
# folder on Windows may.
E2E_PROGRAM_NAME="Tocsin Ελληνικά"
. "$(dirname "$0")/wine-lib.sh"

message "Hello" "12/22/2026" "Hello from Windows"
message "Later" "12/22/2026" "Later today" 0 "12/22/2026" "03:00:00 pm" "04:00:00 pm"
message "Tomorrow" "12/23/2026" "Not yet"
printf '#03:00:00 pm#, "Later today"\r\n' >"$E2E_WORK/expected.Timerfile"

start_tocsin "2026-12-22 13:59:30"
# A Space and a y typed just as the box comes, as by a user typing elsewhere, answer it not: it is still there.
box=$(wait_for_window "Tocsin has a message for you:" 60)
press "$box" space y
sleep 1.5
no_window "Tocsin has a message for you:" && fail "a key typed just as the reminder came closed it"
box=$(wait_for_box "Tocsin has a message for you:" "Hello from Windows\n\n[ Final message: 12/22/2026 ]" 10)
press "$box" Return
wait_for_bytes "$PROGRAM/Timerfile" "$E2E_WORK/expected.Timerfile"
sleep 1
no_window "Tocsin has a message for you:" || fail "a second reminder box appeared"
tocsin_running || fail "Tocsin ended when its box was closed"

# A double click on the icon opens the main window; its title is the program's.
click_tray 1 2
main=$(wait_for_window "Tocsin" 10)
xdotool search --onlyvisible --class tocsin.exe | grep -qx "$main" || fail "the window titled Tocsin is not Tocsin's"
press "$main" alt+h
sleep 1
no_window "Tocsin" || fail "Hide left the main window shown"

# A second start on the same folder says so and ends; the first runs on.
(cd "$E2E_WORK" && exec env TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8 wine "$PROGRAM/Tocsin.exe" >"$E2E_WORK/second.log" 2>&1) &
second=$!
refusal=$(wait_for_box "Tocsin - Information" "Tocsin is allready running.\nTo view its popupmenu, rightclick on \
the Tocsin icon\nin the system tray (on the taskbar, next to the clock)." 30)
press "$refusal" Return
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || fail "the refused Tocsin ended with exit status $status"
tocsin_running || fail "the first Tocsin ended with the second"

quit_from_tray
echo "PASS: Windows build, start-up under Wine"

#!/usr/bin/env bash
# Tocsin.exe under Wine, ended by the system as Windows ends it: at the session's end (wineboot --end-session
# tells every program's windows, as a logout does) and by taskkill without /F, which asks the program's windows
# to close. Either way Tocsin ends as its Exit answered Yes ends it: status 0, its work files gone, and the next
# start finds no earlier instance; also while a start-up box waits.
. "$(dirname "$0")/wine-lib.sh"

# scheduled: Tocsin runs, in the tray, with the window ahead in Timerfile.
scheduled() {
    tray_icon >/dev/null
    wait_for_bytes "$PROGRAM/Timerfile" "$E2E_WORK/expected.Timerfile" 30
}

# ended_as_exit: Tocsin has ended with status 0 and left no work file.
ended_as_exit() {
    wait_for_exit 20
    [ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile left behind after $1"
    [ ! -e "$PROGRAM/Temp" ] || fail "Temp left behind after $1"
}

message "Later" "12/22/2026" "Later today" 0 "12/22/2026" "03:00:00 pm" "04:00:00 pm"
printf '#03:00:00 pm#, "Later today"\r\n' >"$E2E_WORK/expected.Timerfile"

start_tocsin "2026-12-22 10:00:00"
scheduled
wine wineboot --end-session >"$E2E_WORK/wineboot-end.log" 2>&1 || fail "wineboot could not end the session"
ended_as_exit "the session's end"

# Started again on the same folder: no earlier instance is in its way.
run_tocsin "2026-12-22 10:00:00"
scheduled
wine taskkill /IM Tocsin.exe >"$E2E_WORK/taskkill.log" 2>&1 || fail "taskkill failed: $(cat "$E2E_WORK/taskkill.log")"
ended_as_exit "taskkill"

# The session's end while the first of two start-up boxes waits: no box comes after it.
message "Today" "12/22/2026" "Due today"
message "Also" "12/22/2026" "Also due today"
run_tocsin "2026-12-22 10:00:00"
wait_for_window "Tocsin has a message for you:" 60 >/dev/null
wine wineboot --end-session >"$E2E_WORK/wineboot-end.log" 2>&1 || fail "wineboot could not end the session"
ended_as_exit "the session's end with a box open"
no_window "Tocsin has a message for you:" || fail "a box came after the session's end"
echo "PASS: Windows build, ended by the session's end and by taskkill under Wine"

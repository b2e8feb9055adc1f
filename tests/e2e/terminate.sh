#!/usr/bin/env bash
# A request to end from the system, as the end of a session sends it: Tocsin ends as its Exit answered Yes ends
# it, with status 0, its work files and its lock gone; also during a start-up box, which brings no box after it.
. "$(dirname "$0")/lib.sh"

# terminated: Tocsin, sent the request, ends with status 0 and leaves no file of its own in the folder.
terminated() {
    kill -TERM "$TOCSIN_PID"
    wait_for_exit 10
    [ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile left behind"
    [ ! -e "$PROGRAM/Temp" ] || fail "Temp left behind"
    [ -z "$(find "$PROGRAM" -maxdepth 1 -name 'tocsin-*.lock')" ] || fail "the lock left behind"
}

message "Later" "12/22/2026" "Later today" 0 "12/22/2026" "03:00:00 pm" "04:00:00 pm"
start_tocsin "2026-12-22 10:00:00"
tray_icon >/dev/null
for _ in $(seq 1 50); do
    [ -e "$PROGRAM/Timerfile" ] && break
    sleep 0.1
done
[ -e "$PROGRAM/Timerfile" ] || fail "the window ahead was not scheduled"
terminated

# From another environment, while the first of two start-up boxes waits.
message "Today" "12/22/2026" "Due today"
message "Also" "12/22/2026" "Also due today"
mkdir -p "$E2E_WORK/home"
TOCSIN_WRAPPER=(env -u XDG_RUNTIME_DIR HOME="$E2E_WORK/home")
start_tocsin "2026-12-22 10:00:00"
wait_for_box "Tocsin has a message for you:" "[ Final message: " 15 >/dev/null
terminated
no_box "Tocsin has a message for you:" "[ Final message: " || fail "a box came after the request to end"
echo "PASS: a request to end from the system"

#!/usr/bin/env bash
# A sound server that takes the connection and never answers holds up neither the reminder box nor the window,
# and Tocsin still ends at once with status 0.
. "$(dirname "$0")/lib.sh"

start_virtual_desktop
socket="$E2E_WORK/pulse.sock"
# The server: it accepts every connection and never says a word.
/usr/bin/python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(8)
held = []
while True:
    held.append(server.accept()[0])
' "$socket" &
TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $!"
for _ in $(seq 1 50); do
    [ -S "$socket" ] && break
    sleep 0.1
done
export PULSE_SERVER="unix:$socket"

message "Dentist" "12/22/2026" "Call the dentist"
mkdir -p "$E2E_WORK/home"
# In the test's session, and in one without a runtime folder and with another home.
for session in runtime other; do
    [ "$session" = other ] && TOCSIN_WRAPPER=(env -u XDG_RUNTIME_DIR HOME="$E2E_WORK/home")
    start_tocsin "2026-12-22 10:00:00"
    read -r box waited < <(timed_box "Tocsin has a message for you:" "Call the dentist" 60)
    [ "$waited" -le 6 ] || fail "the reminder came ${waited}s after start ($session)"
    press "$box" Return
    # The window answers while the sound server still holds the sound's thread, and the exit does not wait on
    # it.
    sleep 1
    no_window "Tocsin has a message for you:" || fail "the box did not close ($session)"
    quit_from_tray
done
echo "PASS: a sound server that never answers"

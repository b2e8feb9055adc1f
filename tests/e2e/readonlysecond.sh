#!/usr/bin/env bash
# A second start that reaches the program folder through a read-only mount, while Tocsin runs on it from a
# writable path: the lock there is found all the same, and the second start is refused.
. "$(dirname "$0")/lib.sh"
skip_unless_namespaces

message "Hello" "12/22/2026" "Hello from the test"
start_tocsin "2026-12-22 10:00:00"
close_box "Tocsin has a message for you:" "Hello from the test" 10
tray_icon >/dev/null
read_only "$PROGRAM"
(
    cd "$E2E_WORK"
    exec env "${TOCSIN_ENV[@]}" "${TOCSIN_WRAPPER[@]}" "$PROGRAM/Tocsin" >"$E2E_WORK/second.log" 2>&1
) &
second=$!
refused_start "$second"
no_box "Tocsin has a message for you:" "Hello from the test" || fail "the reminder was shown twice"
tocsin_running || fail "the first Tocsin ended"
quit_from_tray
echo "PASS: a second start through a read-only mount"

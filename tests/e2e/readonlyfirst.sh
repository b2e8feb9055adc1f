#!/usr/bin/env bash
# A first start that reaches the program folder through a read-only mount, where it can keep its lock only in
# the runtime folder, and a later start that reaches it writable: the later one finds the first and is refused.
. "$(dirname "$0")/lib.sh"
skip_unless_namespaces

message "Hello" "12/22/2026" "Hello from the test"
read_only "$PROGRAM"
start_tocsin "2026-12-22 10:00:00"
close_box "Tocsin has a message for you:" "Hello from the test" 10
tray_icon >/dev/null
# The later start comes from the same environment, and then from one with another HOME.
mkdir -p "$E2E_WORK/other-home"
for home in "$HOME" "$E2E_WORK/other-home"; do
    (
        cd "$E2E_WORK"
        exec env "${TOCSIN_ENV[@]}" HOME="$home" "$PROGRAM/Tocsin" >>"$E2E_WORK/second.log" 2>&1
    ) &
    second=$!
    refused_start "$second"
    no_box "Tocsin has a message for you:" "Hello from the test" || fail "the reminder was shown twice (HOME $home)"
done
tocsin_running || fail "the first Tocsin ended"
quit_from_tray
echo "PASS: a writable start after one through a read-only mount"

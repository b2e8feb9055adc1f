#!/usr/bin/env bash
# A second start that reaches the program folder through a mount of another device number (bindfs, as two
# mounts of one network home are), while Tocsin runs on it from its own path: the second one is refused.
. "$(dirname "$0")/lib.sh"
skip_unless_namespaces
mkdir "$E2E_WORK/mounted" "$E2E_WORK/other-home"
unshare -m sh -c 'bindfs --multithreaded --enable-lock-forwarding "$1" "$2" && umount "$2"' sh "$PROGRAM" \
    "$E2E_WORK/mounted" 2>/dev/null || skip "no FUSE mount can be made here"

message "Hello" "12/22/2026" "Hello from the test"
start_tocsin "2026-12-22 10:00:00"
close_box "Tocsin has a message for you:" "Hello from the test" 10
tray_icon >/dev/null
# The mount lives in a namespace of its own and goes when the second Tocsin has ended. Locks reach the folder
# through it, as they do through a network file system. The second start comes from the same environment, and
# then from one without a runtime folder and with another HOME.
for environment in same other; do
    other=()
    [ "$environment" = other ] && other=(-u XDG_RUNTIME_DIR HOME="$E2E_WORK/other-home")
    (
        cd "$E2E_WORK"
        exec unshare -m sh -c 'bindfs --multithreaded --enable-lock-forwarding "$1" "$2" || exit 97
            [ "$(stat -c %d "$1")" != "$(stat -c %d "$2")" ] || { umount "$2"; exit 98; }
            mounted=$2
            shift 2
            status=0
            "$@" || status=$?
            umount "$mounted"
            exit $status' sh "$PROGRAM" "$E2E_WORK/mounted" \
            env "${TOCSIN_ENV[@]}" env "${other[@]}" "$E2E_WORK/mounted/Tocsin" >>"$E2E_WORK/second.log" 2>&1
    ) &
    second=$!
    refused_start "$second"
    no_box "Tocsin has a message for you:" "Hello from the test" || fail "the reminder was shown twice ($environment)"
done
tocsin_running || fail "the first Tocsin ended"
quit_from_tray
echo "PASS: a second start through another device"

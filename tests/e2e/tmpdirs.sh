#!/usr/bin/env bash
# Two starts on one program folder with different TMPDIRs: the second finds the first, in a session with a
# runtime folder and in one without.
. "$(dirname "$0")/lib.sh"

message "Next week" "12/29/2026" "Not due yet"
mkdir -p "$E2E_WORK/tmp-one" "$E2E_WORK/tmp-two"

# launch TMPDIR [no-runtime]: a Tocsin of the test's environment with its own TMPDIR; its pid in LAUNCHED.
launch() {
    local unset=()
    [ "${2:-}" = "no-runtime" ] && unset=(-u XDG_RUNTIME_DIR)
    (
        cd "$E2E_WORK"
        exec env "${TOCSIN_ENV[@]}" env "${unset[@]}" TMPDIR="$1" "$PROGRAM/Tocsin" >>"$E2E_WORK/tocsin.log" 2>&1
    ) &
    LAUNCHED=$!
}

start_virtual_desktop
start_accessibility
set_clock "2026-12-22 10:00:00"
tocsin_env
for session in runtime no-runtime; do
    launch "$E2E_WORK/tmp-one" "$session"
    TOCSIN_PID=$LAUNCHED
    tray_icon >/dev/null
    launch "$E2E_WORK/tmp-two" "$session"
    second=$LAUNCHED
    close_box "Tocsin - Information" "Tocsin is allready running." 10
    status=0
    wait "$second" 2>/dev/null || status=$?
    [ "$status" -eq 0 ] || fail "the second start ($session) ended with exit status $status"
    tocsin_running || fail "the first Tocsin ($session) ended"
    quit_from_tray
done
echo "PASS: one Tocsin per program folder, whatever TMPDIR says"

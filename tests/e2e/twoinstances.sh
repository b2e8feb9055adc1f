#!/usr/bin/env bash
# Two Tocsins started at the same moment in one program folder: exactly one runs on. A later start from
# another environment of the same user (no runtime folder, another HOME, as su or cron give) finds it too.
. "$(dirname "$0")/lib.sh"

message "Next week" "12/29/2026" "Not due yet"
start_tocsin "2026-12-22 10:00:00"
first=$TOCSIN_PID
(
    cd "$E2E_WORK"
    exec env "${TOCSIN_ENV[@]}" "$PROGRAM/Tocsin" >"$E2E_WORK/second.log" 2>&1
) &
second=$!
box=$(wait_for_box "Tocsin - Information" "Tocsin is allready running." 10)
sleep 1
[ "$(xdotool search --onlyvisible --name '^Tocsin - Information$' | wc -l)" -eq 1 ] || fail "both were refused"
press "$box" Return
for _ in $(seq 1 50); do
    alive=0
    kill -0 "$first" 2>/dev/null && alive=$((alive + 1))
    kill -0 "$second" 2>/dev/null && alive=$((alive + 1))
    [ $alive -eq 1 ] && break
    sleep 0.1
done
[ $alive -eq 1 ] || fail "$alive instances run"
# The one refused ends with status 0 once its box is closed.
if kill -0 "$second" 2>/dev/null; then
    refused=$first
    TOCSIN_PID=$second
else
    refused=$second
fi
status=0
wait "$refused" 2>/dev/null || status=$?
[ "$status" -eq 0 ] || fail "the refused instance ended with exit status $status"
tray_icon >/dev/null
mkdir -p "$E2E_WORK/other-home"
(
    cd "$E2E_WORK"
    exec env "${TOCSIN_ENV[@]}" env -u XDG_RUNTIME_DIR HOME="$E2E_WORK/other-home" "$PROGRAM/Tocsin" \
        >"$E2E_WORK/third.log" 2>&1
) &
third=$!
refused_start "$third"
tocsin_running || fail "the first Tocsin ended"
[ "$(find "$PROGRAM" -maxdepth 1 -name 'tocsin-*.lock' | wc -l)" -eq 1 ] || fail "the lock is not in the program folder"
quit_from_tray
[ -z "$(find "$PROGRAM" -maxdepth 1 -name 'tocsin-*.lock')" ] || fail "the lock outlived Tocsin"
echo "PASS: two instances"

# The steps every end-to-end test shares, on Linux and under Wine: message files, looking for windows with
# xdotool, waiting for files and for Tocsin's end. Sourced by lib.sh and wine-lib.sh; $PROGRAM is the program
# folder, $TOCSIN_PID the running Tocsin.

# show_failure: what a failed test leaves to look at, Tocsin's output and the screen.
show_failure() {
    echo "--- Tocsin's output:"
    cat "$E2E_WORK/tocsin.log" 2>/dev/null || true
    command -v import >/dev/null && import -window root "$E2E_WORK/failure.png" 2>/dev/null &&
        echo "--- screen at failure: $E2E_WORK/failure.png"
    return 0
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# message NAME DATE TEXT [DAYS_PRIOR PRIOR_DATE START END]: a message file as Tocsin writes it.
message() {
    local name=$1 date=$2 text=$3 prior=${4:-0} priordate=${5:-$2} start=${6:-12:00:00 am} end=${7:-12:00:00 am}
    printf '"%s","%s","%s","%s","%s","%s"\r\n' "$date" "$text" "$prior" "$priordate" "$start" "$end" \
        >"$PROGRAM/$name.tcn"
}

# no_window TITLE: true when no such window is shown.
no_window() {
    ! xdotool search --onlyvisible --name "^${1}\$" >/dev/null 2>&1
}

# wait_for_bytes PATH EXPECTED_BYTES_FILE [SECONDS]: the file at PATH comes to hold exactly those bytes.
wait_for_bytes() {
    local path=$1 expected=$2 seconds=${3:-10}
    for _ in $(seq 1 $((seconds * 10))); do
        [ -f "$path" ] && cmp -s "$path" "$expected" && return 0
        sleep 0.1
    done
    echo "--- expected:"; od -c "$expected" | head -20
    echo "--- found:"; od -c "$path" 2>/dev/null | head -20
    fail "$path does not hold the expected bytes"
}

tocsin_running() {
    kill -0 "$TOCSIN_PID" 2>/dev/null
}

# wait_for_exit [SECONDS] [STATUS]: Tocsin ends within the time, with that exit status (0 unless given).
wait_for_exit() {
    local seconds=${1:-10} expected=${2:-0} status=0
    for _ in $(seq 1 $((seconds * 10))); do
        if ! tocsin_running; then
            wait "$TOCSIN_PID" 2>/dev/null || status=$?
            TOCSIN_PID=""
            [ "$status" -eq "$expected" ] || fail "Tocsin ended with exit status $status, not $expected"
            return 0
        fi
        sleep 0.1
    done
    fail "Tocsin did not end within ${seconds}s"
}

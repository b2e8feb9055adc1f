# Shared steps of the end-to-end tests of the Windows build: Tocsin.exe under Wine on a virtual X display, with
# Wine's own tray window in place of the taskbar's, a fake clock and xdotool to look and press. Wine's windows
# are not seen by the screen reader's bus: a message box's text is read as Windows users copy it, with Ctrl+C,
# from the clipboard that Wine shares with X. Sourced by each test, which passes the Windows program folder as $1.
set -euo pipefail

E2E_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$E2E_TOP/scripts/desktop.sh"
. "$E2E_TOP/tests/e2e/steps.sh"

E2E_BUILT=${1:?folder of the built Tocsin.exe}
E2E_WORK=$(mktemp -d /tmp/tocsin-wine-e2e.XXXXXX)
# The program folder's name, which a test may set before it sources this.
PROGRAM="$E2E_WORK/${E2E_PROGRAM_NAME:-program}"
cp -r "$E2E_BUILT/." "$PROGRAM/"
rm -f "$PROGRAM"/*.tcn "$PROGRAM/Timerfile" "$PROGRAM/Temp" "$PROGRAM/Dateform"
TOCSIN_PID=""
FAKETIME_LIB=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
# A Wine of the test's own: its prefix, its server, its user.
export WINEPREFIX="$E2E_WORK/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='

e2e_cleanup() {
    local status=$?
    [ $status -ne 0 ] && show_failure
    [ -n "$TOCSIN_PID" ] && kill "$TOCSIN_PID" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    stop_virtual_desktop
    [ $status -eq 0 ] && rm -rf "$E2E_WORK"
    exit $status
}
trap e2e_cleanup EXIT

skip() {
    echo "SKIP: $*"
    trap - EXIT
    wineserver -k 2>/dev/null || true
    stop_virtual_desktop
    rm -rf "$E2E_WORK"
    exit 77
}

command -v wine >/dev/null || skip "no wine here"

# set_clock "YYYY-MM-DD hh:mm:ss": Tocsin's clock jumps there (UTC) and runs on; it reads the file at every look.
set_clock() {
    local offset=$(($(date -u -d "$1" +%s) - $(date -u +%s)))
    { [ "$offset" -ge 0 ] && echo "+${offset}s" || echo "${offset}s"; } >"$E2E_WORK/faketime.new"
    mv "$E2E_WORK/faketime.new" "$E2E_WORK/faketime"
}

# start_tocsin "YYYY-MM-DD hh:mm:ss": a virtual display without a tray of X's own, so that Wine shows its own;
# the Wine prefix made under the real clock; then Tocsin.exe with its clock starting at that moment (UTC).
start_tocsin() {
    start_virtual_desktop notray || skip "no virtual display"
    wine wineboot --init >"$E2E_WORK/wineboot.log" 2>&1 || fail "wineboot could not make the prefix"
    run_tocsin "$1"
}

# run_tocsin "YYYY-MM-DD hh:mm:ss": Tocsin.exe on the desktop that start_tocsin made, its clock starting there.
run_tocsin() {
    set_clock "$1"
    # Timers run on the real monotonic clock; Wine's own server keeps the real time as well.
    (
        cd "$E2E_WORK"
        exec env TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8 LD_PRELOAD="$FAKETIME_LIB" \
            FAKETIME_TIMESTAMP_FILE="$E2E_WORK/faketime" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
            wine "$PROGRAM/Tocsin.exe" >"$E2E_WORK/tocsin.log" 2>&1
    ) &
    TOCSIN_PID=$!
}

# wait_for_window TITLE [SECONDS]: prints the id of a shown window with exactly that title.
wait_for_window() {
    await_window "$1" "${2:-30}" || fail "no window titled '$1' within ${2:-30}s"
}

# press ID KEYS...: activates the window and types the keys into it. A box that came unbidden takes keys only
# after a while: wait_for_box returns once the box has taken its Ctrl+C.
press() {
    local id=$1
    shift
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
    xdotool key --clearmodifiers "$@"
}

# box_text ID: the text of the message box ID, as Ctrl+C copies it on Windows, without the lines around it
# (line breaks as \n).
box_text() {
    # xclip stays as the clipboard's owner until the box takes it over: not on the output read here.
    xclip -selection clipboard -i /dev/null >/dev/null 2>&1
    press "$1" ctrl+c
    sleep 0.5
    # The copy is: a dashed line, the title, a dashed line, the text, a dashed line, the buttons, a dashed line.
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r' |
        awk '/^-+$/ {part++; next} part == 2 {text = text (n++ ? "\\n" : "") $0} END {print text}'
}

# wait_for_box TITLE TEXT [SECONDS]: prints the id of the shown box with that title once its text is TEXT.
wait_for_box() {
    local title=$1 text=$2 seconds=${3:-30} id found=""
    id=$(wait_for_window "$title" "$seconds") || exit 1
    for _ in 1 2 3; do
        found=$(box_text "$id")
        [ "$found" = "$text" ] && { echo "$id"; return 0; }
        sleep 1
    done
    fail "the box '$title' says '$found', not '$text'"
}

# tray_icon: clicks reach Tocsin's icon in Wine's tray window; prints that window's id.
tray_icon() {
    wait_for_window "Wine System Tray" 20
}

# click_tray BUTTON [COUNT]: clicks Tocsin's icon, the first in Wine's tray window.
click_tray() {
    local tray
    tray=$(tray_icon)
    xdotool mousemove --window "$tray" 10 10 click --repeat "${2:-1}" --delay 80 "$1"
}

# menu_window: prints the id of Tocsin's popup menu once it is shown.
menu_window() {
    local id
    for _ in $(seq 1 100); do
        # The menu is the window of Tocsin's that is shown past the window manager, as Wine shows popups.
        for id in $(xdotool search --onlyvisible --class tocsin.exe 2>/dev/null); do
            xwininfo -id "$id" 2>/dev/null | grep -q "Override Redirect State: yes" && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    fail "no menu from Tocsin's icon"
}

# menu_command NUMBER: a right click on the icon, and a click on that item of its menu (1 to 4).
menu_command() {
    local menu height
    click_tray 3
    menu=$(menu_window) || exit 1
    height=$(xwininfo -id "$menu" | awk '/Height:/ {print $NF}')
    # Four items of equal height, within a frame of a few pixels.
    xdotool mousemove --window "$menu" 30 $(((height - 6) * (2 * $1 - 1) / 8 + 3)) click 1
}

# quit_from_tray: Exit in the icon's menu, Yes to the question; Tocsin ends with status 0 and leaves no work files.
quit_from_tray() {
    local question
    menu_command 4
    question=$(wait_for_box "Terminate" "Are you sure you want to quit?" 10)
    press "$question" y
    wait_for_exit 20
    [ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile left behind"
    [ ! -e "$PROGRAM/Temp" ] || fail "Temp left behind"
}

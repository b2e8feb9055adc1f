# Shared steps of the end-to-end tests: a virtual desktop, a program folder, Tocsin under a fake clock,
# and xdotool to look and press. Sourced by each test, which passes the folder of the built Tocsin as $1.
set -euo pipefail

E2E_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$E2E_TOP/scripts/desktop.sh"
. "$E2E_TOP/tests/e2e/steps.sh"

E2E_BUILT=${1:?folder of the built Tocsin}
E2E_WORK=$(mktemp -d /tmp/tocsin-e2e.XXXXXX)
PROGRAM="$E2E_WORK/program"
mkdir -p "$PROGRAM" "$E2E_WORK/tmp"
chmod 700 "$E2E_WORK/tmp"
cp "$E2E_BUILT/Tocsin" "$E2E_BUILT/libtocsinsound.so" "$E2E_BUILT/Tocsin.wav" "$E2E_BUILT/Saved.wav" "$PROGRAM/"
TOCSIN_PID=""
E2E_BUS_PID=""
E2E_ATSPI_PID=""
ATSPI="$E2E_TOP/tests/e2e/atspi.py"
# A command that Tocsin is started through, such as a namespace with the program folder mounted otherwise.
TOCSIN_WRAPPER=()
FAKETIME_LIB=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1

# prune_faketime_leftovers: libfaketime makes a semaphore and a shared memory object named after each process it
# is loaded into, and a process that is killed leaves both behind. A later process of another user that gets the
# same pid cannot make its own and ends at once, so those of processes that have ended are removed (where this
# user may).
prune_faketime_leftovers() {
    local leftover
    for leftover in /dev/shm/faketime_shm_* /dev/shm/sem.faketime_sem_*; do
        [ -e "$leftover" ] && [ ! -d "/proc/${leftover##*_}" ] && rm -f "$leftover" 2>/dev/null
    done
    return 0
}
prune_faketime_leftovers

e2e_cleanup() {
    local status=$?
    [ $status -ne 0 ] && show_failure
    [ -n "$TOCSIN_PID" ] && kill "$TOCSIN_PID" 2>/dev/null || true
    # The accessibility bus first: the desktop's stop waits for every child of the test.
    # It leads a process group of its own, with the bus it started: the whole group goes.
    [ -n "${E2E_ATSPI_PID:-}" ] && kill -- "-$E2E_ATSPI_PID" 2>/dev/null || true
    [ -n "${E2E_BUS_PID:-}" ] && kill "$E2E_BUS_PID" 2>/dev/null || true
    stop_virtual_desktop
    end_session_leftovers
    prune_faketime_leftovers
    [ $status -eq 0 ] && rm -rf "$E2E_WORK"
    exit $status
}
trap e2e_cleanup EXIT

# end_session_leftovers: what a desktop of the test left running as the user of as_unprivileged_user once its
# parts were ended, such as services that its bus started or that outlive their parent: known by this test's
# runtime folder in their environment, each ended by its pid.
end_session_leftovers() {
    local pid
    id tocsin-e2e >/dev/null 2>&1 || return 0
    for pid in $(ps -u tocsin-e2e -o pid= 2>/dev/null); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$E2E_WORK/tmp" &&
            kill "$pid" 2>/dev/null
    done
    return 0
}

# start_session_bus [COMMAND...]: a D-Bus session bus of the test's own, exported for the test and for Tocsin,
# started through COMMAND (such as another user's). Tests that put a desktop service on it (a panel, a tray
# host) write that service's settings first.
# shellcheck disable=SC2120 # the tests that run the bus as another user pass the command
start_session_bus() {
    [ -n "${E2E_BUS_PID:-}" ] && return 0
    local lines
    lines=$("$@" dbus-daemon --session --fork --print-address=1 --print-pid=1)
    DBUS_SESSION_BUS_ADDRESS=$(echo "$lines" | sed -n 1p)
    E2E_BUS_PID=$(echo "$lines" | sed -n 2p)
    export DBUS_SESSION_BUS_ADDRESS
}

# typing_until TITLE: types on into the focused window until a window of Tocsin's with that title appears,
# then Return 100 to 500 ms after it has the keyboard; prints what it is known by: its id on X11, its title
# under Wayland (WAYLAND=yes), where the screen reader tells the windows.
typing_until() {
    local box=""
    for _ in $(seq 1 600); do
        if [ "${WAYLAND:-no}" = no ]; then
            box=$(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null | head -n 1 || true)
        else
            [ -n "$(said "$1")" ] && box=$1
        fi
        [ -n "$box" ] && break
        xdotool type --delay 0 a
        sleep 0.1
    done
    [ -n "$box" ] || fail "no window titled '$1' came while typing"
    # The box's time counts from when it has the keyboard, where the desktop gives it. The user types on
    # meanwhile, as a person who has not looked up yet does: a machine slow to tell who has the keyboard does not
    # give the box the quiet second it waits for.
    for _ in $(seq 1 20); do
        if [ "${WAYLAND:-no}" = no ]; then
            [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] && break
        else
            [ "$("${BUS_AS[@]}" /usr/bin/python3 "$E2E_WORK/atspi.py" active 2>/dev/null)" = "$1" ] && break
        fi
        xdotool type --delay 0 a
        sleep 0.1
    done
    xdotool type --delay 0 a
    sleep "0.$((RANDOM % 400 + 100))"
    xdotool key Return
    echo "$box"
}

# write_xfce_panel_settings FOLDER: Xfce's panel with its tray alone, at the bottom of the screen, in the
# configuration folder FOLDER. xfconfd, which the bus starts, reads it: written before the bus starts.
write_xfce_panel_settings() {
    mkdir -p "$1/xfce4/xfconf/xfce-perchannel-xml"
    cat >"$1/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=640;y=784"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML
}

# start_accessibility: the accessibility bus on the test's session bus, so that atspi.py reads what a screen
# reader hears. Needs the display.
start_accessibility() {
    [ -n "${E2E_ATSPI_PID:-}" ] && return 0
    start_session_bus
    setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    E2E_ATSPI_PID=$!
    for _ in $(seq 1 50); do
        xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix && return 0
        sleep 0.1
    done
    fail "the accessibility bus did not start"
}

# clock_offset "YYYY-MM-DD hh:mm:ss": libfaketime's offset from the real clock to that moment (UTC).
clock_offset() {
    local offset=$(($(date -u -d "$1" +%s) - $(date -u +%s)))
    [ "$offset" -ge 0 ] && echo "+${offset}s" || echo "${offset}s"
}

# set_clock "YYYY-MM-DD hh:mm:ss": Tocsin's clock jumps there and runs on; it reads the file at every look.
set_clock() {
    clock_offset "$1" >"$E2E_WORK/faketime.new"
    mv "$E2E_WORK/faketime.new" "$E2E_WORK/faketime"
}

# move_clock SECONDS: Tocsin's clock jumps by that much, forward or back.
move_clock() {
    local now
    now=$(sed 's/s$//' "$E2E_WORK/faketime")
    now=$((now + $1))
    { [ "$now" -ge 0 ] && echo "+${now}s" || echo "${now}s"; } >"$E2E_WORK/faketime.new"
    mv "$E2E_WORK/faketime.new" "$E2E_WORK/faketime"
}

# tocsin_env: sets TOCSIN_ENV to the environment every Tocsin of a test runs in: its bus, its temporary
# folder, the fake clock, the accessibility bridge on, the locale TOCSIN_LOCALE (en_US.UTF-8 unless set).
# Run one as: exec env "${TOCSIN_ENV[@]}" command...
tocsin_env() {
    local locale=${TOCSIN_LOCALE:-en_US.UTF-8}
    TOCSIN_ENV=(TZ=UTC LC_ALL="$locale" LANG="$locale" TMPDIR="$E2E_WORK/tmp" XDG_RUNTIME_DIR="$E2E_WORK/tmp"
        DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        LD_PRELOAD="$FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$E2E_WORK/faketime" FAKETIME_NO_CACHE=1
        FAKETIME_DONT_FAKE_MONOTONIC=1)
}

# start_tocsin "YYYY-MM-DD hh:mm:ss" [notray]: the clock starts there (UTC) and runs on; timers keep real time.
start_tocsin() {
    # A test that brings a desktop of its own (a panel, a compositor) has started it already.
    [ -n "${TOCSIN_DESKTOP_PIDS:-}" ] || start_virtual_desktop "${2:-}"
    start_accessibility
    set_clock "$1"
    tocsin_env
    (
        cd "$E2E_WORK"
        exec env "${TOCSIN_ENV[@]}" "${TOCSIN_WRAPPER[@]}" "$PROGRAM/Tocsin" >"$E2E_WORK/tocsin.log" 2>&1
    ) &
    TOCSIN_PID=$!
}

# start_wayland_tocsin "YYYY-MM-DD hh:mm:ss" DISPLAY: as start_tocsin, natively on that Wayland display, as the
# user of as_unprivileged_user.
start_wayland_tocsin() {
    set_clock "$1"
    tocsin_env
    (
        cd "$E2E_WORK"
        exec env "${TOCSIN_ENV[@]}" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$2" "${AS[@]}" "$PROGRAM/Tocsin" \
            >"$E2E_WORK/tocsin.log" 2>&1
    ) &
    TOCSIN_PID=$!
}

# said TITLE: the texts of the labels of Tocsin's shown windows of that title, as a screen reader reads them, read
# as the user of the session's bus.
said() {
    "${BUS_AS[@]}" /usr/bin/python3 "$E2E_WORK/atspi.py" windows 2>/dev/null | awk -F '\t' -v t="$1" '$3 == t {print $4}'
}

# skip REASON: the test cannot run on this machine; ctest counts it as skipped, and nothing is left behind.
skip() {
    echo "SKIP: $*"
    trap - EXIT
    [ -n "${TOCSIN_PID:-}" ] && kill "$TOCSIN_PID" 2>/dev/null
    stop_virtual_desktop
    [ -n "${E2E_BUS_PID:-}" ] && kill "$E2E_BUS_PID" 2>/dev/null
    end_session_leftovers
    rm -rf "$E2E_WORK"
    exit 77
}

# skip_unless_namespaces: these tests mount the program folder otherwise in a namespace of their own.
skip_unless_namespaces() {
    unshare -rm true 2>/dev/null || skip "no user and mount namespaces here"
}

# read_only FOLDER...: Tocsin will run in a namespace of its own in which each FOLDER is mounted read-only.
read_only() {
    TOCSIN_WRAPPER=(unshare -rm sh -c 'while [ "$1" != -- ]; do
            mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" || exit 1
            shift
        done
        shift && exec "$@"' sh "$@" --)
}

# seen FILE: the path of a file of the program folder as Tocsin sees it, inside its own mounts.
seen() {
    echo "/proc/$TOCSIN_PID/root$PROGRAM/$1"
}

# type_message MAIN DESCRIPTION TEXT: types the description and the text into the shown main window, each box
# emptied before typing; the text box keeps the focus.
type_message() {
    xdotool windowactivate --sync "$1"
    sleep 0.3
    xdotool mousemove --window "$1" 40 112 click 1 key ctrl+a
    xdotool type --delay 20 "$2"
    xdotool mousemove --window "$1" 40 170 click 1 key ctrl+a
    xdotool type --delay 20 "$3"
}

# new_message MAIN DESCRIPTION TEXT [DAYS_AHEAD [DAYS_PRIOR]]: types a message into the shown main window,
# dated with the picker DAYS_AHEAD days on (tomorrow unless given), reminded DAYS_PRIOR days early (none unless
# given), and saves it.
new_message() {
    local main=$1 calendar keys=()
    type_message "$main" "$2" "$3"
    xdotool key alt+p
    calendar=$(wait_for_window "Pick a date" 10)
    for _ in $(seq 1 "${4:-1}"); do keys+=(Right); done
    press "$calendar" "${keys[@]}" alt+o
    sleep 0.3
    # OK puts the focus on the spinner.
    for _ in $(seq 1 "${5:-0}"); do xdotool key Up; done
    press "$main" alt+s
}

# A box that comes while the user is elsewhere takes no key for this long after it appeared (milliseconds);
# the tests press keys in a window only once it has been seen that long, as a user does.
BOX_SETTLING_MS=1000

# seen_file ID: where the first sight of the window is noted. The X server hands a window's id out again to a
# program started later, so the id goes with the process that owns the window.
seen_file() {
    echo "$E2E_WORK/seen.$1.$(xprop -id "$1" _NET_WM_PID 2>/dev/null | tr -dc '0-9')"
}

# seen_window ID: notes when the test first saw the window, for press.
seen_window() {
    local file
    file=$(seen_file "$1")
    [ -e "$file" ] || date +%s%3N >"$file"
}

# settled ID: waits until the window was first seen long enough ago to take keys.
settled() {
    local file left
    file=$(seen_file "$1")
    [ -e "$file" ] || return 0
    left=$(($(cat "$file") + BOX_SETTLING_MS + 200 - $(date +%s%3N)))
    [ "$left" -le 0 ] || sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
}

# wait_for_window TITLE [SECONDS]: prints the window's id once a window with exactly that title is shown.
wait_for_window() {
    local id
    id=$(await_window "$1" "${2:-20}") || fail "no window titled '$1' within ${2:-20}s"
    seen_window "$id"
    echo "$id"
}

# wait_for_main [SECONDS]: prints the id of the main window once it is shown; the boxes titled "Tocsin" do not
# count.
wait_for_main() {
    wait_for_box "Tocsin" "Previously saved messages:" "${1:-20}"
}

# press ID KEYS...: activates the window and types the keys into it, once it takes keys.
press() {
    local id=$1
    shift
    settled "$id"
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
    xdotool key --clearmodifiers "$@"
}

# tray_icon: the id of Tocsin's icon window inside the tray.
tray_icon() {
    await_trayer_icon 10 || fail "Tocsin's icon is not in the tray"
}

# double_click ICON: a double click on the tray icon, as a user opens the main window with it.
double_click() {
    xdotool mousemove --window "$1" 8 8 click --repeat 2 --delay 80 1
}

tray_has_icon() {
    [ -n "$(trayer_icon_id)" ]
}

# refused_start PID: the start of that process, a second Tocsin on the folder, says so in its box, and ends with
# status 0 once the box is closed.
refused_start() {
    local status=0
    close_box "Tocsin - Information" "Tocsin is allready running." 10
    wait "$1" 2>/dev/null || status=$?
    [ "$status" -eq 0 ] || fail "the refused start ended with exit status $status"
}

# bell_on PNG: prints "x y width height" of Tocsin's bell on a picture; fails when there is none, or when it is
# stretched out of its own proportions.
bell_on() {
    local bell
    bell=$(/usr/bin/python3 "$E2E_TOP/tests/e2e/trayshot.py" bell "$1")
    [ -n "$bell" ] || fail "no bell on $1"
    unstretched "$bell" || fail "the bell is stretched: $(echo "$bell" | awk '{print $3 "x" $4}')"
    echo "$bell"
}

# unstretched "X Y WIDTH HEIGHT": whether a bell found so stands in its own proportions.
unstretched() {
    local width height
    [ -n "$1" ] || return 1
    read -r _ _ width height <<<"$1"
    [ $((width * 10)) -ge $((height * 7)) ] && [ $((width * 10)) -le $((height * 11)) ]
}

# box_text ID: the texts of the labels of Tocsin's window ID, as a screen reader reads them (line breaks as \n).
box_text() {
    local geometry
    geometry=$(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                                  /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
    # As the bus's own user, where the desktop runs as another.
    "${BUS_AS[@]}" /usr/bin/python3 "$ATSPI" windows 2>/dev/null | awk -F '\t' -v g="$geometry" '$1 == g {print $4; exit}'
}

# wait_for_box TITLE TEXT [SECONDS]: prints the id of a shown window with exactly that title whose labels
# hold TEXT (line breaks written as \n); other windows of the same title do not count.
wait_for_box() {
    local title=$1 text=$2 seconds=${3:-20} id
    for _ in $(seq 1 $((seconds * 4))); do
        for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true); do
            case "$(box_text "$id")" in
            *"$text"*) seen_window "$id"; echo "$id"; return 0 ;;
            esac
        done
        sleep 0.25
    done
    # What there is instead, with the reader's own errors, which the look above keeps quiet.
    echo "--- Tocsin's windows as a screen reader reads them:" >&2
    /usr/bin/python3 "$ATSPI" windows >&2 || true
    fail "no window titled '$title' that says '$text' within ${seconds}s"
}

# frame_of ID: the window's frame on the screen, title bar included, as "x y width height"; nothing while the
# desktop has not framed the window yet.
frame_of() {
    local x y width height left right top bottom
    read -r x y width height < <(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF}
        /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
    IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p') ||
        true
    [ "${top:-0}" -gt 0 ] || return 0
    echo $((x - left)) $((y - top)) $((left + width + right)) $((top + height + bottom))
}

# fields: each text box of Tocsin's windows as "text<TAB>selected text", one a line.
fields() {
    /usr/bin/python3 "$ATSPI" fields 2>/dev/null
}

# wait_for_field TEXT SELECTED: a text box holds TEXT with SELECTED selected.
wait_for_field() {
    for _ in $(seq 1 20); do
        fields | grep -qxF "$1	$2" && return 0
        sleep 0.1
    done
    echo "--- the text boxes:"
    fields
    fail "no text box holds '$1' with '$2' selected"
}

# shown_text ID: box_text of a shown window, read again while the screen reader does not see it yet; nothing
# once the window is gone. Fails while the window is shown and still cannot be read.
shown_text() {
    local text
    for _ in $(seq 1 20); do
        text=$(box_text "$1")
        [ -n "$text" ] && { echo "$text"; return 0; }
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.1
    done
    return 1
}

# no_box TITLE TEXT: true when no shown window of that title says TEXT. A shown window of that title that
# cannot be read fails the test: it might say TEXT.
no_box() {
    local id text
    for id in $(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null || true); do
        text=$(shown_text "$id") || fail "a window titled '$1' is shown, but what it says cannot be read"
        case "$text" in
        *"$2"*) return 1 ;;
        esac
    done
    return 0
}

# timed_box TITLE TEXT [SECONDS]: as wait_for_box, then the whole seconds it waited: prints "ID SECONDS".
timed_box() {
    local started box
    started=$(date +%s)
    box=$(wait_for_box "$@") || exit 1
    echo "$box $(($(date +%s) - started))"
}

# close_box TITLE TEXT [SECONDS]: waits for the box as wait_for_box does and closes it with Enter.
close_box() {
    local box
    box=$(wait_for_box "$@") || exit 1
    press "$box" Return
}

# menu_command KEY: right click on the icon and the item with that access key.
menu_command() {
    local icon
    icon=$(tray_icon)
    xdotool mousemove --window "$icon" 8 8 click 3
    sleep 0.5
    xdotool key "$1"
}

# quit_from_tray: right click on the icon, Exit, and Yes to the question.
quit_from_tray() {
    local icon question
    icon=$(tray_icon)
    xdotool mousemove --window "$icon" 8 8 click 3
    sleep 0.5
    xdotool key x
    question=$(wait_for_window "Terminate" 10)
    press "$question" alt+y
    wait_for_exit 10
}

# The StatusNotifierItem trays: a host on the test's session bus draws Tocsin's icon and its exported menu.
SNI_WATCHER=org.kde.StatusNotifierWatcher
# A command that calls on the test's bus go through: the bus's own user, where that is not the test's.
BUS_AS=()

# sni_watcher_property NAME: a property of the bus's StatusNotifierWatcher, as gdbus prints it.
sni_watcher_property() {
    "${BUS_AS[@]}" gdbus call --session --dest $SNI_WATCHER --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get $SNI_WATCHER "$1" 2>/dev/null
}

# wait_for_sni_host [SECONDS]: a tray host has registered with the watcher.
wait_for_sni_host() {
    for _ in $(seq 1 $((${1:-20} * 10))); do
        sni_watcher_property IsStatusNotifierHostRegistered | grep -q true && return 0
        sleep 0.1
    done
    fail "no StatusNotifierItem host registered within ${1:-20}s"
}

# sni_item [SECONDS]: the bus name of Tocsin's StatusNotifierItem, once the watcher lists it.
sni_item() {
    local item
    for _ in $(seq 1 $((${1:-20} * 10))); do
        item=$(sni_watcher_property RegisteredStatusNotifierItems | grep -o "'[^']*'" | tr -d "'" | head -n 1 || true)
        # Listed as the bus name and the path, or as in GNOME's extension, the bus name, "@" and the path.
        [ -n "$item" ] && { echo "${item%%[/@]*}"; return 0; }
        sleep 0.1
    done
    fail "Tocsin's StatusNotifierItem did not register within ${1:-20}s"
}

# sni_item_gone: the watcher answers, and lists no item.
sni_item_gone() {
    local items
    items=$(sni_watcher_property RegisteredStatusNotifierItems) || fail "the StatusNotifierWatcher does not answer"
    ! grep -q "'" <<<"$items"
}

# sni_call ITEM METHOD ARGS...: calls a method of the item's StatusNotifierItem, as its host does.
sni_call() {
    local item=$1 method=$2
    shift 2
    "${BUS_AS[@]}" gdbus call --session --timeout 5 --dest "$item" --object-path /StatusNotifierItem \
        --method "org.kde.StatusNotifierItem.$method" "$@"
}

# sni_menu_path ITEM: the object path of the menu the item exports.
sni_menu_path() {
    "${BUS_AS[@]}" gdbus call --session --dest "$1" --object-path /StatusNotifierItem \
        --method org.freedesktop.DBus.Properties.Get \
        org.kde.StatusNotifierItem Menu | grep -o "'[^']*'" | tr -d "'"
}

# sni_click ITEM LABEL: clicks the item of the exported menu with that label (access key as "_"), as a host
# does when the user picks it: com.canonical.dbusmenu's Event.
sni_click() {
    local item=$1 label=$2 menu id
    menu=$(sni_menu_path "$item")
    id=$("${BUS_AS[@]}" gdbus call --session --dest "$item" --object-path "$menu" --method com.canonical.dbusmenu.GetLayout 0 -- -1 \
        '[]' | grep -o "<([0-9]*, {[^}]*'label': <'$label'>" | grep -o '^<([0-9]*' | tr -dc '0-9')
    [ -n "$id" ] || fail "the exported menu has no item '$label'"
    "${BUS_AS[@]}" gdbus call --session --timeout 5 --dest "$item" --object-path "$menu" \
        --method com.canonical.dbusmenu.Event \
        "$id" clicked '<0>' 0 >/dev/null || fail "the menu's '$label' got no reply"
}

# as_unprivileged_user: the desktops that refuse root (sway, GNOME Shell), and Tocsin on them, run as a user
# without privileges where the test runs as root. Sets AS to the command that runs as that user (nothing
# otherwise), gives that user the program folder and the temporary folder, and puts the screen reader's script
# where it can read it, as $E2E_WORK/atspi.py.
as_unprivileged_user() {
    AS=()
    if [ "$(id -u)" -eq 0 ]; then
        local user=tocsin-e2e
        # Another test may make it at the same moment.
        id "$user" >/dev/null 2>&1 ||
            useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
            id "$user" >/dev/null 2>&1 || skip "cannot make a user without privileges"
        AS=(runuser -u "$user" --)
        chmod 755 "$E2E_WORK"
        chown -R "$user:" "$PROGRAM" "$E2E_WORK/tmp"
    fi
    cp "$ATSPI" "$E2E_WORK/atspi.py"
    chmod 644 "$E2E_WORK/atspi.py"
}

GNOME_TRAY_EXTENSION=ubuntu-appindicators@ubuntu.com

# start_gnome_shell [notray]: GNOME Shell 43, headless under Wayland on a virtual monitor, with the AppIndicator
# extension as its tray: as the user of as_unprivileged_user, on a session bus of the test's own, with a second
# private bus in place of the system bus (its login-manager code stops without one). Returns once the tray's
# host has registered; with notray, without the extension, once the shell is on the bus (enable_gnome_tray
# enables it later). Sets AS, BUS_AS (the command that reaches the session's bus as the user) and
# WAYLAND_DISPLAY_NAME; skips where GNOME Shell or the extension is missing or cannot start.
start_gnome_shell() {
    local runtime="$E2E_WORK/tmp" lines extensions="['$GNOME_TRAY_EXTENSION']"
    command -v gnome-shell >/dev/null || skip "no gnome-shell"
    [ -d "/usr/share/gnome-shell/extensions/$GNOME_TRAY_EXTENSION" ] || skip "no AppIndicator extension"
    [ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] || skip "no Qt Wayland platform"
    [ "${1:-}" = notray ] && extensions="@as []"
    as_unprivileged_user
    # The user's folders, also for the services the bus starts, such as dconf.
    local folders=(HOME="$runtime" XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config"
        XDG_CACHE_HOME="$runtime/cache" XDG_DATA_HOME="$runtime/data")
    start_session_bus "${AS[@]}" env "${folders[@]}"
    BUS_AS=("${AS[@]}" env "${folders[@]}" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
    lines=$("${AS[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1) ||
        skip "no bus to stand in for the system bus"
    TOCSIN_DESKTOP_PIDS="${TOCSIN_DESKTOP_PIDS:-} $(echo "$lines" | sed -n 2p)"
    # The shell's settings live in dconf, which the session's bus starts.
    "${BUS_AS[@]}" gsettings set org.gnome.shell enabled-extensions "$extensions" ||
        skip "cannot set GNOME Shell's extensions"
    "${BUS_AS[@]}" DBUS_SYSTEM_BUS_ADDRESS="$(echo "$lines" | sed -n 1p)" XDG_SESSION_TYPE=wayland \
        gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x800 >"$E2E_WORK/gnome-shell.log" 2>&1 &
    TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $!"
    for _ in $(seq 1 300); do
        WAYLAND_DISPLAY_NAME=$(cd "$runtime" && ls wayland-? 2>/dev/null | head -n 1 || true)
        if [ -n "$WAYLAND_DISPLAY_NAME" ]; then
            if [ "${1:-}" = notray ]; then
                "${BUS_AS[@]}" gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
                    --method org.freedesktop.DBus.NameHasOwner org.gnome.Shell 2>/dev/null | grep -q true && return 0
            else
                sni_watcher_property IsStatusNotifierHostRegistered | grep -q true && return 0
            fi
        fi
        kill -0 "${TOCSIN_DESKTOP_PIDS##* }" 2>/dev/null || break
        sleep 0.1
    done
    echo "--- GNOME Shell's output:"
    tail -n 20 "$E2E_WORK/gnome-shell.log"
    skip "GNOME Shell did not start"
}

# enable_gnome_tray: the user enables the AppIndicator extension in the running GNOME Shell; returns once its
# host has registered.
enable_gnome_tray() {
    "${BUS_AS[@]}" gsettings set org.gnome.shell enabled-extensions "['$GNOME_TRAY_EXTENSION']" ||
        fail "cannot enable the AppIndicator extension"
    wait_for_sni_host 20
}

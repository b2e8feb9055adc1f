#!/usr/bin/env bash
# Under Wayland, natively: sway with waybar as its bar and tray. Driven as waybar drives the tray, over D-Bus:
# the item's ContextMenu gets its answer and shows no window of Tocsin's own, one Activate opens the main
# window, the exported menu's every command works, reminder boxes appear with their titles, and Exit answered
# Yes ends Tocsin with status 0. With SECONDS as the second argument, waybar starts that long after Tocsin, as at
# a login: the main window stays in sight while there is no tray, and the icon comes with the bar. Without it, a
# reminder that comes up while the user types in another program's window stays through a Return meant for it,
# and the date picker keeps the keyboard when the user turns to the main window.
. "$(dirname "$0")/lib.sh"
late=${2:-}

for tool in sway waybar swaymsg wtype grim runuser; do
    command -v $tool >/dev/null || skip "no $tool"
done
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] || skip "no Qt Wayland platform"

# Sway refuses root: the whole session runs as a user without privileges.
as_unprivileged_user
runtime="$E2E_WORK/tmp"
cat >"$E2E_WORK/waybar.json" <<'JSON'
{"layer": "top", "position": "bottom", "height": 30, "modules-right": ["tray"], "tray": {"icon-size": 22}}
JSON
# A window that asks for the keyboard gets it, as a dialog that a click on its owner hands it back to asks; by
# default sway only marks such a window urgent.
printf 'output HEADLESS-1 resolution 1280x800\nfocus_on_window_activation focus\n' >"$E2E_WORK/sway.conf"

# The session's bus, the user's own.
start_session_bus "${AS[@]}"
BUS_AS=("${AS[@]}" env HOME="$runtime" XDG_CACHE_HOME="$runtime/cache" XDG_RUNTIME_DIR="$runtime"
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")

"${BUS_AS[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$E2E_WORK/sway.conf" \
    >"$E2E_WORK/sway.log" 2>&1 &
TOCSIN_DESKTOP_PIDS="$!"
for _ in $(seq 1 100); do
    display=$(cd "$runtime" && ls wayland-? 2>/dev/null | head -n 1 || true)
    socket=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n 1 || true)
    [ -n "$display" ] && [ -n "$socket" ] && break
    sleep 0.1
done
[ -n "$display" ] && [ -n "$socket" ] || fail "sway did not start: $(tail -n 3 "$E2E_WORK/sway.log")"
SESSION=("${BUS_AS[@]}" WAYLAND_DISPLAY="$display" SWAYSOCK="$socket")

start_waybar() {
    "${SESSION[@]}" waybar -c "$E2E_WORK/waybar.json" >"$E2E_WORK/waybar.log" 2>&1 &
    TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $!"
    wait_for_sni_host 30
}
[ -n "$late" ] || start_waybar

# windows: "app_id<TAB>title" for every window on the screen.
windows() {
    "${SESSION[@]}" swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("pid") and node.get("visible", True):
        print("%s\t%s" % (node.get("app_id") or "", node.get("name") or ""))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# wait_for_sway_box TITLE TEXT [SECONDS]: a window of Tocsin's with that title that says TEXT.
wait_for_sway_box() {
    local seconds=${3:-20}
    for _ in $(seq 1 $((seconds * 4))); do
        if windows | grep -qxF "tocsin	$1"; then
            case "$(said "$1")" in
            *"$2"*) return 0 ;;
            esac
        fi
        sleep 0.25
    done
    windows >&2
    fail "no window titled '$1' that says '$2' within ${seconds}s"
}

# focused: "app_id<TAB>title" of the window that has the keyboard.
focused() {
    "${SESSION[@]}" swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("focused"):
        print("%s\t%s" % (node.get("app_id") or "", node.get("name") or ""))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# no_sway_window TITLE: sway answers, and shows no window of Tocsin's with that title.
no_sway_window() {
    local shown
    shown=$(windows) || fail "sway does not list its windows"
    ! grep -qxF "tocsin	$1" <<<"$shown"
}

# keys TITLE WTYPE_ARGS...: the window of that title gets the focus, then keys that close it, from a virtual
# keyboard that stays long enough for Tocsin to see it; again if a busy machine let Tocsin miss them.
keys() {
    local title=$1
    shift
    for _ in 1 2 3; do
        "${SESSION[@]}" swaymsg "[title=\"^${title}\$\"] focus" >/dev/null
        "${SESSION[@]}" wtype -s 600 "$@" -s 200
        for _ in $(seq 1 20); do
            no_sway_window "$title" && return 0
            sleep 0.1
        done
    done
    fail "the keys $* did not close '$title'"
}

if [ -z "$late" ]; then
    # Another program's window, focused and typed into while Tocsin starts and its reminder comes up.
    "${SESSION[@]}" GDK_BACKEND=wayland zenity --entry --title Notes --text Notes: >/dev/null 2>&1 &
    TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $!"
    for _ in $(seq 1 100); do
        windows | grep -q '	Notes$' && break
        sleep 0.1
    done
    "${SESSION[@]}" swaymsg '[title="^Notes$"] focus' >/dev/null || fail "the Notes window did not come"
fi

message "Next week" "12/29/2026" "Not due yet"
message "Soon" "12/24/2026" "Buy the tree" 2 "12/22/2026"
start_wayland_tocsin "2026-12-22 10:00:00" "$display"

if [ -n "$late" ]; then
    sleep "$late"
    # Long enough for Tocsin to have shown itself without a tray: its main window is in sight.
    ! awk -v s="$late" 'BEGIN {exit !(s >= 5)}' || wait_for_sway_box "Tocsin" "Previously saved messages:" 3
    start_waybar
    wait_for_sway_box "Tocsin has a message for you:" "Buy the tree\n\n[ Final message: 12/24/2026 ]"
else
    # Sway gives the box the keyboard: a Return meant for the notes, 100 to 500 ms after the box came, leaves it.
    for _ in $(seq 1 300); do
        windows | grep -qxF "tocsin	Tocsin has a message for you:" && break
        "${SESSION[@]}" wtype a
    done
    for _ in $(seq 1 20); do
        [ "$(focused)" = "tocsin	Tocsin has a message for you:" ] && break
        sleep 0.1
    done
    # One virtual keyboard waits the while and presses Return: a key from a keyboard just made goes unseen.
    "${SESSION[@]}" wtype -s $((RANDOM % 400 + 100)) -k Return
    sleep 1.5
    wait_for_sway_box "Tocsin has a message for you:" "Buy the tree\n\n[ Final message: 12/24/2026 ]" 1
fi
keys "Tocsin has a message for you:" -k Return
# The icon comes within a few seconds of the bar.
item=$(sni_item 8)
if [ -n "$late" ] && ! no_sway_window "Tocsin"; then
    # Hide now puts it into the tray.
    keys "Tocsin" -M alt -k h -m alt
fi
[ "$(sni_menu_path "$item")" != /NO_DBUSMENU ] || fail "Tocsin exports no menu"

# The bell in waybar, on a picture of the screen: it keeps its proportions.
"${SESSION[@]}" grim "$runtime/screen.png"
bell_on "$runtime/screen.png" >/dev/null

# The host asks for a menu of Tocsin's own: an answer at once, and no window.
sni_call "$item" ContextMenu 1200 790 >/dev/null || fail "ContextMenu got no answer"
sleep 1
shown=$(windows) || fail "sway does not list its windows"
! grep -q '^tocsin	' <<<"$shown" || fail "ContextMenu showed a window: $shown"

no_sway_window "Tocsin" || fail "the main window is on the screen before any activation"
sni_call "$item" Activate 1200 790 >/dev/null
wait_for_sway_box "Tocsin" "Previously saved messages:" 10
keys "Tocsin" -M alt -k h -m alt

sni_click "$item" "S_tatus"
wait_for_sway_box "Status 12/22/2026" "You have no messages waiting today." 10
keys "Status 12/22/2026" -k Return
sni_click "$item" "_About"
wait_for_sway_box "About" "Version 2.0.6" 10
# While the About box is open, tray notifications are dropped.
sni_click "$item" "S_tatus"
sleep 1
no_sway_window "Status 12/22/2026" || fail "Status picked while the About box was open ran"
keys "About" -k Return

sni_click "$item" "_Show Settings"
wait_for_sway_box "Tocsin" "Previously saved messages:" 10
if [ -z "$late" ]; then
    # The date picker open, the user turns to the main window: the keyboard goes back to the picker, and the
    # Escape then typed closes it.
    "${SESSION[@]}" swaymsg '[title="^Tocsin$"] focus' >/dev/null
    "${SESSION[@]}" wtype -s 600 -M alt -k p -m alt -s 200
    for _ in $(seq 1 100); do
        windows | grep -qxF "tocsin	Pick a date" && break
        sleep 0.1
    done
    windows | grep -qxF "tocsin	Pick a date" || fail "Alt+P opened no date picker"
    "${SESSION[@]}" swaymsg '[title="^Tocsin$"] focus' >/dev/null
    for _ in $(seq 1 30); do
        [ "$(focused)" = "tocsin	Pick a date" ] && break
        sleep 0.1
    done
    # Still so a moment later: the main window did not take it after all.
    sleep 0.5
    [ "$(focused)" = "tocsin	Pick a date" ] || fail "the main window took the keyboard from the date picker"
    "${SESSION[@]}" wtype -s 600 -k Escape -s 200
    for _ in $(seq 1 20); do
        no_sway_window "Pick a date" && break
        sleep 0.1
    done
    no_sway_window "Pick a date" || fail "Escape after turning to the main window did not close the date picker"
fi
keys "Tocsin" -M alt -k h -m alt

sni_click "$item" "E_xit"
wait_for_sway_box "Terminate" "Are you sure you want to quit?" 10
keys "Terminate" -M alt -k y -m alt
wait_for_exit 10
sleep 0.5
sni_item_gone || fail "the icon stayed in the bar"
[ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile left behind"
echo "PASS: sway"

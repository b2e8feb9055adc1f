#!/usr/bin/env bash
# GNOME Shell 43 under Wayland, with the AppIndicator extension as its tray: Tocsin's bell shows in the top
# bar, a double click on it with a remote desktop's mouse comes as one Activate and opens the main window, as
# does one Activate sent over the bus, and the exported menu's Exit answered Yes ends Tocsin with status 0. A
# reminder that comes up while the user types in another program's window stays through a Return meant for it.
# Keys come only from a remote desktop's keyboard here: the buttons are pressed as a screen reader's user
# presses them. With "late" as the second argument, the extension is enabled only after Tocsin has started: the
# main window stays in sight until then, and the icon comes with the extension.
. "$(dirname "$0")/lib.sh"
late=${2:-}

/usr/bin/python3 -c 'import dbus' 2>/dev/null || skip "no python3-dbus"
start_gnome_shell ${late:+notray}
cp "$E2E_TOP/tests/e2e/gnomeshell.py" "$E2E_TOP/tests/e2e/trayshot.py" "$E2E_WORK/"
chmod 644 "$E2E_WORK/gnomeshell.py" "$E2E_WORK/trayshot.py"

# shown_says TITLE TEXT [SECONDS]: a shown window of Tocsin's with that title says TEXT.
shown_says() {
    for _ in $(seq 1 $((${3:-10} * 4))); do
        case "$(said "$1")" in
        *"$2"*) return 0 ;;
        esac
        sleep 0.25
    done
    "${BUS_AS[@]}" /usr/bin/python3 "$E2E_WORK/atspi.py" windows >&2 || true
    fail "no window titled '$1' that says '$2' within ${3:-10}s"
}

# press_button TITLE NAME: presses the button of that name in Tocsin's window of that title.
press_button() {
    "${BUS_AS[@]}" /usr/bin/python3 "$E2E_WORK/atspi.py" press "$1" "$2" || fail "cannot press '$2' in '$1'"
}

# gone TITLE: no shown window of Tocsin's has that title, within a few seconds.
gone() {
    for _ in $(seq 1 20); do
        [ -z "$(said "$1")" ] && return 0
        sleep 0.25
    done
    return 1
}

message "Next week" "12/29/2026" "Not due yet"
if [ -z "$late" ]; then
    # The user types in another program's window while Tocsin starts and its reminder comes up: a Return meant
    # for that window, 100 to 500 ms after the box appeared, leaves the box.
    message "Soon" "12/24/2026" "Buy the tree" 2 "12/22/2026"
    # The shell starts in its overview, where keys go to its search: out of it, as after a login.
    "${BUS_AS[@]}" gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' >/dev/null ||
        fail "cannot leave the overview"
    "${BUS_AS[@]}" WAYLAND_DISPLAY="$WAYLAND_DISPLAY_NAME" GDK_BACKEND=wayland \
        zenity --entry --title Notes --text Notes: >/dev/null 2>&1 &
    notes=$!
    TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $notes"
    sleep 2
    "${BUS_AS[@]}" /usr/bin/python3 "$E2E_WORK/gnomeshell.py" type "$E2E_WORK/tmp/box-seen" $((RANDOM % 400 + 100)) &
    typist=$!
fi
start_wayland_tocsin "2026-12-22 10:00:00" "$WAYLAND_DISPLAY_NAME"
if [ -z "$late" ]; then
    shown_says "Tocsin has a message for you:" "Buy the tree" 20
    # The box's time counts from when it has the keyboard.
    for _ in $(seq 1 30); do
        [ -n "$("${BUS_AS[@]}" /usr/bin/python3 "$E2E_WORK/atspi.py" focused 2>/dev/null)" ] && break
        sleep 0.1
    done
    "${AS[@]}" touch "$E2E_WORK/tmp/box-seen"
    wait "$typist" || fail "cannot type with a remote desktop's keyboard"
    sleep 1
    shown_says "Tocsin has a message for you:" "Buy the tree\n\n[ Final message: 12/24/2026 ]" 1
    press_button "Tocsin has a message for you:" "OK"
    gone "Tocsin has a message for you:" || fail "the reminder could not be closed"
    # Out of the way of the pictures below, as is the remote desktop's indicator once it has gone.
    kill "$notes"
    sleep 3
fi
if [ -n "$late" ]; then
    shown_says "Tocsin" "Previously saved messages:" 15
    # Tocsin has settled without a tray.
    sleep 2
    enable_gnome_tray
fi
# The icon comes within a few seconds of the extension.
item=$(sni_item 8)
if [ -n "$late" ]; then
    # Hide now puts the window into the tray.
    press_button "Tocsin" "Hide"
    gone "Tocsin" || fail "Hide did not put the window into the tray that came"
fi
[ "$(sni_menu_path "$item")" != /NO_DBUSMENU ] || fail "Tocsin exports no menu"

# The bell in the top bar, on a picture of the screen, once the extension has drawn it.
for _ in $(seq 1 20); do
    "${BUS_AS[@]}" /usr/bin/python3 "$E2E_WORK/gnomeshell.py" shot "$E2E_WORK/tmp/screen.png" >/dev/null 2>&1 &&
        [ -n "$(/usr/bin/python3 "$E2E_TOP/tests/e2e/trayshot.py" bell "$E2E_WORK/tmp/screen.png")" ] && break
    sleep 0.5
done
bell_on "$E2E_WORK/tmp/screen.png" >/dev/null

[ -z "$(said "Tocsin")" ] || fail "the main window is on the screen before any activation"
# A double click on the bell, as the user makes it, for which the extension sends one Activate, seen on the bus.
"${BUS_AS[@]}" dbus-monitor --session "interface='org.kde.StatusNotifierItem'" >"$E2E_WORK/monitor.log" 2>&1 &
monitor=$!
sleep 0.5
"${BUS_AS[@]}" /usr/bin/python3 "$E2E_WORK/gnomeshell.py" click 2 "$E2E_WORK/tmp/click.png" ||
    fail "cannot click on the bell"
shown_says "Tocsin" "Previously saved messages:"
kill "$monitor"
activations=$(grep -c 'member=Activate$' "$E2E_WORK/monitor.log" || true)
[ "$activations" = 1 ] || fail "the double click came as $activations activations"
press_button "Tocsin" "Hide"
gone "Tocsin" || fail "Hide left the main window on the screen"

# One Activate of the host's own, as the extension sends it.
sni_call "$item" Activate 0 0 >/dev/null
shown_says "Tocsin" "Previously saved messages:"
press_button "Tocsin" "Hide"
gone "Tocsin" || fail "Hide left the main window on the screen"

sni_click "$item" "E_xit"
shown_says "Terminate" "Are you sure you want to quit?"
press_button "Terminate" "Yes"
wait_for_exit 10
sleep 0.5
sni_item_gone || fail "the icon stayed in the top bar"
[ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile left behind"
echo "PASS: GNOME Shell"

#!/usr/bin/env bash
# Tocsin as a new user meets it on one desktop of the table below: ROW names the desktop, ORDER is "before"
# (its panel is up when Tocsin starts, as after a login) or "after" (the panel comes 5 s after Tocsin). The
# desktop and Tocsin run as a user without privileges, on a display, a session bus and folders of their own.
# On every row: a reminder due at the start stays through a Return typed into another program's window; the
# bell is found on a picture of the tray; the panel's primary gesture opens the main window; the menu's Show
# Settings, About and Exit work; Exit answered Yes ends Tocsin with status 0 and leaves no work file. A row
# whose packages are missing is skipped and says which.
. "$(dirname "$0")/lib.sh"
. "$E2E_TOP/scripts/packages.sh"
row=${2:?a row of the table}
order=${3:?before or after}
case $order in before | after) ;; *) fail "the order is 'before' or 'after', not '$order'" ;; esac

# The table. Each row sets:
#   PACKAGES     the Debian packages the row needs
#   DESKTOP_ENV  what the desktop's session sets, for the desktop and for Tocsin
#   XVFB_ARGS    what the display needs beyond the common ones
#   SYSTEM_BUS   "yes" where the desktop wants a system bus: a stand-in one of the session's own
#   TRAY         "xembed" (the icon is a window of Tocsin's own in the tray) or "sni" (the panel draws it)
#   CLICKS       the clicks of the primary gesture on the icon
#   PANEL_CLASS  the class of the panel's window that holds the tray, pictured to find the bell, or
#   PANEL_AREA   "x y width height": the part of the screen that holds the tray, where the panel has no window
#                of its own or shares it with a window list
#   EARLY_HOST   "yes" where the tray's watcher reports a tray before the panel is up
#   WAYLAND      "yes" where the desktop is a Wayland compositor, nested in a window of the display
#   MENU         "keys": the menu's commands by their access keys in the menu on the screen; "bus": the menu is
#                opened on the screen, then its commands are sent as the panel sends them, over the bus
# and defines start_desktop (the window manager, or all of a desktop that is its own window manager when the
# panel comes later) and start_panel, each returning once it is up.
row_trayer() {
    PACKAGES="openbox trayer"
    TRAY=xembed CLICKS=2 MENU=keys PANEL_CLASS=trayer
    start_desktop() { start_window_manager openbox; }
    start_panel() {
        as_user trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true \
            --transparent false --tint 0xc0c0c0
        desktop_up "trayer's tray" 20 tocsin_tray_ready
    }
}

row_xfce() {
    PACKAGES="openbox xfce4-panel xfconf"
    DESKTOP_ENV=(XDG_CURRENT_DESKTOP=XFCE)
    TRAY=sni CLICKS=1 MENU=keys PANEL_CLASS=xfce4-panel
    write_xfce_panel_settings "$CONFIG"
    start_desktop() { start_window_manager openbox; }
    start_panel() {
        as_user xfce4-panel
        desktop_up "the tray" 30 sni_host_up
    }
}

row_lxqt() {
    PACKAGES="openbox lxqt-panel"
    # Without the shipped folder among the configuration folders the panel starts empty.
    DESKTOP_ENV=(XDG_CURRENT_DESKTOP=LXQt XDG_CONFIG_DIRS=/etc/xdg:/usr/share)
    TRAY=sni CLICKS=1 MENU=keys PANEL_CLASS=lxqt-panel
    # A panel of the tray alone.
    mkdir -p "$CONFIG/lxqt"
    printf '%s\n' '[General]' '__userfile__=true' 'panels=panel1' '' '[panel1]' 'plugins=statusnotifier' \
        'position=Bottom' 'desktop=0' '' '[statusnotifier]' 'type=statusnotifier' >"$CONFIG/lxqt/panel.conf"
    start_desktop() { start_window_manager openbox; }
    start_panel() {
        as_user lxqt-panel
        desktop_up "the tray" 30 sni_host_up
    }
}

row_mate() {
    PACKAGES="marco mate-panel mate-settings-daemon-common"
    DESKTOP_ENV=(XDG_CURRENT_DESKTOP=MATE)
    # The notification area, at the right of the top panel.
    TRAY=sni CLICKS=1 MENU=keys PANEL_AREA="640 0 640 24"
    # Marco stops without MATE's settings.
    start_desktop() { start_window_manager marco --no-composite; }
    start_panel() {
        as_user mate-panel
        desktop_up "the tray" 30 sni_host_up
    }
}

row_cinnamon() {
    PACKAGES="cinnamon xapp-sn-watcher"
    DESKTOP_ENV=(XDG_CURRENT_DESKTOP=X-Cinnamon)
    XVFB_ARGS=(+extension GLX)
    # Cinnamon is its own window manager: all of it comes with the panel. Its xapp bridge puts the items into
    # Cinnamon's own icons.
    # Its tray is at the right of the bottom panel; the window list, at its left, shows the programs' icons.
    TRAY=sni CLICKS=1 MENU=bus PANEL_AREA="640 760 640 40"
    start_desktop() { :; }
    start_panel() {
        as_user cinnamon --replace
        desktop_up "Cinnamon" 60 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
        as_user /usr/libexec/xapps/sn-watcher/xapp-sn-watcher
        desktop_up "the tray" 30 sni_host_up
    }
}

row_budgie() {
    PACKAGES="budgie-desktop"
    DESKTOP_ENV=(XDG_CURRENT_DESKTOP=Budgie:GNOME)
    XVFB_ARGS=(+extension GLX)
    # Without a system bus the panel's power applet stops it.
    SYSTEM_BUS=yes
    TRAY=xembed CLICKS=2 MENU=keys
    start_desktop() { start_window_manager budgie-wm --x11 --replace; }
    start_panel() {
        as_user budgie-panel --replace
        desktop_up "Budgie's panel" 60 panel_shown budgie-panel
    }
}

row_gnome_x11() {
    PACKAGES="gnome-shell gnome-shell-extension-appindicator"
    DESKTOP_ENV=(XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=x11)
    XVFB_ARGS=(+extension GLX)
    SYSTEM_BUS=yes
    # The extension's icons: a single click opens the menu, a double click is the activation.
    TRAY=sni CLICKS=2 MENU=bus PANEL_AREA="0 0 1280 32"
    start_desktop() { :; }
    start_panel() {
        "${SESSION[@]}" gsettings set org.gnome.shell enabled-extensions "['$GNOME_TRAY_EXTENSION']" ||
            fail "cannot set GNOME Shell's extensions"
        as_user gnome-shell --x11 --replace
        desktop_up "the tray" 60 sni_host_up
        # Out of the overview it starts in, as after a login, once its opening has run.
        desktop_up "GNOME Shell's desktop" 30 gnome_out_of_overview
    }
}

row_plasma_x11() {
    PACKAGES="plasma-workspace plasma-desktop kwin-x11 kded5 breeze"
    # kded5 runs the tray's watcher in a KDE session only.
    DESKTOP_ENV=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
        KDE_SESSION_UID="$(id -u "$USER_NAME")" XDG_SESSION_TYPE=x11)
    # kded5 reports a tray before the panel is up.
    TRAY=sni CLICKS=1 MENU=keys PANEL_CLASS=plasmashell EARLY_HOST=yes
    start_desktop() {
        start_window_manager kwin_x11
        as_user kded5
        desktop_up "the tray" 30 sni_host_up
    }
    start_panel() {
        as_user plasmashell --no-respawn
        desktop_up "Plasma's panel" 60 panel_shown plasmashell
    }
}

row_plasma_wayland() {
    PACKAGES="plasma-workspace plasma-desktop kwin-wayland kded5 qtwayland5 breeze"
    # The session's programs, Tocsin among them, on the nested compositor's own socket; the bus starts the
    # activity manager with it, without which the shell does not load.
    DESKTOP_ENV=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
        KDE_SESSION_UID="$(id -u "$USER_NAME")" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-tocsin
        QT_QPA_PLATFORM=wayland)
    WAYLAND=yes
    TRAY=sni CLICKS=1 MENU=keys PANEL_AREA="640 756 640 44" EARLY_HOST=yes
    # KWin runs nested in a window of the display, which shows its screen and passes the mouse and the keys
    # on. The installed program carries a file capability that a user's exec refuses here: a plain copy.
    start_desktop() {
        cp /usr/bin/kwin_wayland "$E2E_WORK/kwin_wayland"
        as_user DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb "$E2E_WORK/kwin_wayland" --x11-display "$DISPLAY" \
            --socket wayland-tocsin --width 1280 --height 800
        desktop_up "KWin" 30 test -S "$RUNTIME/wayland-tocsin"
        as_user kded5
        desktop_up "the tray" 30 sni_host_up
    }
    start_panel() {
        as_user plasmashell --no-respawn
        desktop_up "Plasma's panel" 60 plasma_panel_drawn
    }
    # plasma_panel_drawn: the panel's clock has come at the bottom right, seen as a change there.
    plasma_panel_drawn() {
        import -window root -crop 200x44+1080+756 "$E2E_WORK/clock.png" 2>/dev/null &&
            [ "$(convert "$E2E_WORK/clock.png" -format '%[fx:standard_deviation > 0.02 ? 1 : 0]' info:)" = 1 ]
    }
}

row_sway() {
    PACKAGES="sway waybar"
    DESKTOP_ENV=(XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland)
    WAYLAND=yes
    # Its menu takes no access keys.
    TRAY=sni CLICKS=1 MENU=bus PANEL_AREA="640 770 640 30"
    printf '%s\n' '{"layer": "top", "position": "bottom", "height": 30, "modules-right": ["tray"],' \
        '"tray": {"icon-size": 22}}' >"$CONFIG/waybar.json"
    printf '%s\n' 'output X11-1 resolution 1280x800' 'xwayland disable' >"$CONFIG/sway.conf"
    # Sway runs nested in a window of the display, as KWin does, and names its socket itself: the session's
    # programs get it once it is there.
    start_desktop() {
        as_user DISPLAY="$DISPLAY" WLR_BACKENDS=x11 WLR_RENDERER=pixman sway -c "$CONFIG/sway.conf"
        desktop_up "sway" 30 sway_socket
        SESSION+=(WAYLAND_DISPLAY="$(cd "$RUNTIME" && ls wayland-? | head -n 1)")
        BUS_AS=("${SESSION[@]}")
    }
    sway_socket() {
        compgen -G "$RUNTIME/wayland-?" >/dev/null
    }
    start_panel() {
        as_user waybar -c "$CONFIG/waybar.json"
        desktop_up "the tray" 30 sni_host_up
    }
}

row_gnome_wayland() {
    PACKAGES="gnome-shell gnome-shell-extension-appindicator"
    DESKTOP_ENV=(XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland)
    XVFB_ARGS=(+extension GLX)
    SYSTEM_BUS=yes
    WAYLAND=yes
    TRAY=sni CLICKS=2 MENU=bus PANEL_AREA="640 0 640 32"
    # GNOME Shell runs nested in a window of the display, as KWin does, and names its socket itself; Tocsin
    # needs it to start at all, so the tray that comes later is the AppIndicator extension, enabled then.
    start_desktop() {
        "${SESSION[@]}" gsettings set org.gnome.shell enabled-extensions "@as []" ||
            fail "cannot set GNOME Shell's extensions"
        as_user DISPLAY="$DISPLAY" gnome-shell --nested --wayland --no-x11
        desktop_up "GNOME Shell" 60 gnome_shell_up
        SESSION+=(WAYLAND_DISPLAY="$(cd "$RUNTIME" && ls wayland-? | head -n 1)")
        BUS_AS=("${SESSION[@]}")
        desktop_up "GNOME Shell's desktop" 30 gnome_out_of_overview
    }
    start_panel() {
        "${SESSION[@]}" gsettings set org.gnome.shell enabled-extensions "['$GNOME_TRAY_EXTENSION']" ||
            fail "cannot enable the AppIndicator extension"
        desktop_up "the tray" 30 sni_host_up
    }
    gnome_shell_up() {
        compgen -G "$RUNTIME/wayland-?" >/dev/null && "${SESSION[@]}" gdbus call --session --dest org.freedesktop.DBus \
            --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner org.gnome.Shell 2>/dev/null |
            grep -q true
    }
}

# gnome_out_of_overview: out of the overview, and still out a second later: the shell's opening shows it
# once its start is done.
gnome_out_of_overview() {
    local overview=("${SESSION[@]}" gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell
        --method)
    for _ in 1 2 3 4 5; do
        if ! "${overview[@]}" org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive 2>/dev/null |
            grep -q false; then
            "${overview[@]}" org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' \
                >/dev/null 2>&1
            return 1
        fi
        sleep 0.3
    done
}

# What the rows share.
USER_NAME=tocsin-e2e
RUNTIME="$E2E_WORK/tmp"
CONFIG="$RUNTIME/config"
DESKTOP_ENV=()
XVFB_ARGS=()
SYSTEM_BUS=no
PANEL_CLASS=""
PANEL_AREA=""
EARLY_HOST=no
WAYLAND=no
declare -F "row_$row" >/dev/null || fail "no row '$row' in the table"
as_unprivileged_user
mkdir -p "$RUNTIME/home" "$CONFIG" "$RUNTIME/data" "$RUNTIME/cache"
"row_$row"
# shellcheck disable=SC2086
missing=$(tocsin_missing_packages $PACKAGES zenity xdotool x11-utils xvfb imagemagick)
[ -z "$missing" ] || skip "the $row row needs these packages, which are not installed: $missing"
[ "$(id -u)" -eq 0 ] && chown -R "$USER_NAME:" "$RUNTIME"

# as_user COMMAND...: runs a part of the desktop in the background as the session's user, in its session.
as_user() {
    "${SESSION[@]}" "$@" >>"$E2E_WORK/desktop.log" 2>&1 &
    TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $!"
}

# desktop_up WHAT SECONDS COMMAND...: the command succeeds within the time; the row skips where that part of
# the desktop does not start.
desktop_up() {
    local what=$1 seconds=$2
    shift 2
    for _ in $(seq 1 $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    echo "--- the desktop's output:"
    tail -n 30 "$E2E_WORK/desktop.log"
    skip "$what did not start within ${seconds}s"
}

sni_host_up() {
    sni_watcher_property IsStatusNotifierHostRegistered | grep -q true
}

# start_window_manager COMMAND...: the window manager, up once it names itself on the root window. Given as long
# as a panel: budgie-wm once took over 20 s while the whole suite ran at once.
start_window_manager() {
    as_user "$@"
    desktop_up "the window manager" 60 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
}

# panel_shown CLASS: a window of that class is on the screen.
panel_shown() {
    xdotool search --onlyvisible --classname "$1" >/dev/null 2>&1
}

# The display, with the session's user let in, and the session's bus, started with the session's environment,
# which the services it starts inherit.
# Without -noreset the server starts over each time its last client leaves, and refuses the desktop's first
# programs meanwhile.
start_display -noreset "${XVFB_ARGS[@]}" || fail "Xvfb did not start"
"${AS[@]}" env DISPLAY="$DISPLAY" xdpyinfo >/dev/null 2>&1 || fail "the session's user cannot open $DISPLAY"
USER_ENV=(HOME="$RUNTIME/home" XDG_RUNTIME_DIR="$RUNTIME" XDG_CONFIG_HOME="$CONFIG" XDG_DATA_HOME="$RUNTIME/data"
    XDG_CACHE_HOME="$RUNTIME/cache" "${DESKTOP_ENV[@]}")
[ "$WAYLAND" = yes ] || USER_ENV+=(DISPLAY="$DISPLAY")
if [ "$SYSTEM_BUS" = yes ]; then
    lines=$("${AS[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1) ||
        fail "no bus to stand in for the system bus"
    TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $(echo "$lines" | sed -n 2p)"
    USER_ENV+=(DBUS_SYSTEM_BUS_ADDRESS="$(echo "$lines" | sed -n 1p)")
fi
start_session_bus "${AS[@]}" env "${USER_ENV[@]}"
SESSION=("${AS[@]}" env "${USER_ENV[@]}" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
BUS_AS=("${SESSION[@]}")

# start_user_tocsin "YYYY-MM-DD hh:mm:ss": Tocsin, as the session's user in its session, its clock starting there.
start_user_tocsin() {
    set_clock "$1"
    tocsin_env
    (
        cd "$E2E_WORK"
        exec env "${TOCSIN_ENV[@]}" "${SESSION[@]}" "$PROGRAM/Tocsin" >"$E2E_WORK/tocsin.log" 2>&1
    ) &
    TOCSIN_PID=$!
}

# The windows: on X11 a window is known by its id, under Wayland by its title, as a screen reader reads it.

# box_shown TITLE TEXT [SECONDS]: a window of Tocsin's with that title says TEXT; prints what it is known by.
box_shown() {
    if [ "$WAYLAND" = no ]; then
        wait_for_box "$@"
        return
    fi
    for _ in $(seq 1 $((${3:-20} * 4))); do
        case "$(said "$1")" in
        *"$2"*) echo "$1"; return 0 ;;
        esac
        sleep 0.25
    done
    "${BUS_AS[@]}" /usr/bin/python3 "$E2E_WORK/atspi.py" windows >&2 || true
    fail "no window titled '$1' that says '$2' within ${3:-20}s"
}

main_shown() {
    box_shown "Tocsin" "Previously saved messages:" 10
}

# answer WINDOW BUTTON KEYS...: the button pressed by its keys, or under Wayland as a screen reader's user
# presses it.
answer() {
    local window=$1 button=$2
    shift 2
    if [ "$WAYLAND" = no ]; then
        press "$window" "$@"
    else
        "${BUS_AS[@]}" /usr/bin/python3 "$E2E_WORK/atspi.py" press "$window" "$button" ||
            fail "cannot press '$button' in '$window'"
    fi
}

# on_screen WINDOW: the window is on the screen.
on_screen() {
    if [ "$WAYLAND" = no ]; then
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
    else
        [ -n "$(said "$1")" ]
    fi
}

# gone WINDOW: the window leaves the screen within a few seconds.
gone() {
    for _ in $(seq 1 30); do
        on_screen "$1" || return 0
        sleep 0.1
    done
    return 1
}

# notes: another program's window, focused and typed into; NOTES_PID ends it.
notes() {
    if [ "$WAYLAND" = no ]; then
        as_user zenity --entry --title Notes --text Notes:
        NOTES_PID=${TOCSIN_DESKTOP_PIDS##* }
        press "$(wait_for_window Notes 20)" ctrl+a BackSpace
    else
        # The compositor gives a new window the keyboard.
        as_user GDK_BACKEND=wayland zenity --entry --title Notes --text Notes:
        NOTES_PID=${TOCSIN_DESKTOP_PIDS##* }
        sleep 3
    fi
}

# xembed_icon: the id of Tocsin's icon window inside a tray of the old kind, or nothing.
xembed_icon() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null |
        awk '/"Tocsin": \("Tocsin" "Tocsin"\) +[0-9]+x[0-9]+/ {split($(NF-1), size, "x"); if (size[1] <= 64 && size[2] <= 64) print $1}'); do
        on_screen "$id" && { echo "$id"; return 0; }
    done
    return 0
}

xembed_icon_shown() {
    [ -n "$(xembed_icon)" ]
}

# geometry_of ID: "x y width height" of the window on the screen.
geometry_of() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# bell_in X Y WIDTH HEIGHT: "x y" on the screen of the middle of the bell on a picture of that part of the
# screen, or nothing.
bell_in() {
    local found
    import -window root -crop "${3}x${4}+${1}+${2}" "$E2E_WORK/tray.png" 2>/dev/null || return 0
    found=$(/usr/bin/python3 "$E2E_TOP/tests/e2e/trayshot.py" bell "$E2E_WORK/tray.png")
    # shellcheck disable=SC2086
    [ -z "$found" ] || echo $found | awk -v x="$1" -v y="$2" '{print x + $1 + int($3 / 2), y + $2 + int($4 / 2)}'
}

# tray_bell: "x y" on the screen of the middle of Tocsin's bell, found on a picture of the tray alone: of the
# icon's own window in a tray of the old kind, of the panel where the panel draws it. Taskbar buttons show the
# bell too: no window of Tocsin's is on the screen meanwhile.
tray_bell() {
    local id found=""
    for _ in $(seq 1 60); do
        if [ "$TRAY" = xembed ]; then
            id=$(xembed_icon)
            # shellcheck disable=SC2046
            [ -n "$id" ] && found=$(bell_in $(geometry_of "$id"))
        elif [ -n "$PANEL_AREA" ]; then
            # shellcheck disable=SC2086
            found=$(bell_in $PANEL_AREA)
        else
            for id in $(xdotool search --onlyvisible --classname "$PANEL_CLASS" 2>/dev/null); do
                # shellcheck disable=SC2046
                set -- $(geometry_of "$id")
                [ "${3:-0}" -gt 100 ] || continue
                found=$(bell_in "$@")
                [ -n "$found" ] && break
            done
        fi
        # A panel may still be drawing an icon it has just taken in (Cinnamon fades it in): a bell out of its
        # proportions is looked at again, and fails only where it stays so.
        if [ -n "$found" ] && unstretched "$(/usr/bin/python3 "$E2E_TOP/tests/e2e/trayshot.py" bell "$E2E_WORK/tray.png")"; then
            echo "$found"
            return 0
        fi
        sleep 0.25
    done
    [ -n "$found" ] && bell_on "$E2E_WORK/tray.png" >/dev/null
    fail "no bell in the tray"
}

# changed_pixels A B: how many pixels of two pictures of the screen differ.
changed_pixels() {
    compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 | tr -dc '0-9'
}

# open_menu: a right click on the bell, until the panel shows a menu, seen as a change of the screen.
open_menu() {
    local x y
    read -r x y < <(tray_bell)
    import -window root "$E2E_WORK/before-menu.png"
    for _ in 1 2 3; do
        xdotool mousemove "$x" "$y" click 3
        for _ in $(seq 1 10); do
            sleep 0.2
            import -window root "$E2E_WORK/menu.png"
            [ "$(changed_pixels "$E2E_WORK/before-menu.png" "$E2E_WORK/menu.png")" -gt 3000 ] && return 0
        done
    done
    fail "no menu came on a right click on the bell"
}

# menu_item KEY LABEL: the menu's item with that access key, or with that label in the menu Tocsin exports.
menu_item() {
    open_menu
    sleep 0.3
    if [ "$MENU" = keys ]; then
        xdotool key "$1"
    else
        xdotool key Escape
        sni_click "$(sni_item)" "$2"
    fi
}

# hide MAIN: Hide puts the main window away; pressed again where a desktop that had just taken over the
# screen let the keys go astray.
hide() {
    for _ in 1 2 3; do
        answer "$1" Hide alt+h
        gone "$1" && return 0
    done
    fail "Hide left the main window on the screen"
}

message "Next week" "12/29/2026" "Not due yet"
message "Soon" "12/24/2026" "Buy the tree" 2 "12/22/2026"
message "Later" "12/22/2026" "Later today" 0 "12/22/2026" "11:00:00 pm" "11:30:00 pm"
[ "$(id -u)" -eq 0 ] && chown -R "$USER_NAME:" "$PROGRAM"

start_desktop
[ "$order" = after ] || start_panel
notes
start_user_tocsin "2026-12-22 10:00:00"
started=$(date +%s)
# The reminder due at the start comes while the user types in the notes: the Return meant for them leaves it.
box=$(typing_until "Tocsin has a message for you:")
sleep 1.5
on_screen "$box" || fail "a Return meant for another window closed the reminder"
box_shown "Tocsin has a message for you:" "Buy the tree\n\n[ Final message: 12/24/2026 ]" 5 >/dev/null
answer "$box" OK Return
gone "$box" || fail "OK did not close the reminder"
kill "$NOTES_PID"

if [ "$order" = after ]; then
    # No tray yet: the main window stays in sight, until Hide puts it into the tray that comes.
    [ "$EARLY_HOST" = yes ] || main=$(main_shown)
    # 5 s after Tocsin, or at once where the reminder took longer.
    left=$((started + 5 - $(date +%s)))
    [ "$left" -le 0 ] || sleep "$left"
    start_panel
    if [ "$TRAY" = sni ]; then
        sni_item 15 >/dev/null
    else
        for _ in $(seq 1 150); do xembed_icon_shown && break; sleep 0.1; done
        xembed_icon_shown || fail "Tocsin's icon did not come within 15s of the tray"
    fi
    [ "$EARLY_HOST" = yes ] || hide "$main"
fi
read -r x y < <(tray_bell)
if [ "$WAYLAND" = no ]; then
    no_window "Tocsin" || fail "the main window is on the screen before any click"
else
    ! on_screen "Tocsin" || fail "the main window is on the screen before any click"
fi

# The panel's primary gesture.
xdotool mousemove "$x" "$y" click --repeat "$CLICKS" --delay 80 1
main=$(main_shown)
hide "$main"

menu_item s "_Show Settings"
main=$(main_shown)
hide "$main"

menu_item a "_About"
about=$(box_shown "About" "Version 2.0.6" 10)
answer "$about" Ok Return
gone "$about" || fail "Ok did not close the About box"

# The quit deletes both work files: today's schedule, and a stale list as a start-up leaves it.
[ -f "$PROGRAM/Timerfile" ] || fail "today's schedule is not written"
printf '"-Message dated 11/01/2026 description: Long ago"\r\n' >"$PROGRAM/Temp"
menu_item x "E_xit"
question=$(box_shown "Terminate" "Are you sure you want to quit?" 10)
answer "$question" Yes alt+y
wait_for_exit 10
[ ! -e "$PROGRAM/Timerfile" ] || fail "Timerfile left behind"
[ ! -e "$PROGRAM/Temp" ] || fail "Temp left behind"
echo "PASS: $row, the panel $order Tocsin"

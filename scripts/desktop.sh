# A virtual X display with a window manager and a tray, for machines without a display and for the
# end-to-end tests. Sourced; start_virtual_desktop sets DISPLAY and TOCSIN_DESKTOP_PIDS.

start_virtual_desktop() {
    start_display || return 1
    openbox >/dev/null 2>&1 &
    TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $!"
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    [ "${1:-}" = "notray" ] || start_tray
}

start_tray() {
    trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true \
        --transparent false --tint 0xc0c0c0 >/dev/null 2>&1 &
    TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $!"
    # The tray is there once someone owns its selection.
    for _ in $(seq 1 100); do
        tocsin_tray_ready && break
        sleep 0.1
    done
}

tocsin_tray_ready() {
    xdotool search --classname trayer >/dev/null 2>&1
}

# start_display [XVFB_ARGUMENTS...]: a virtual display of its own, exported as DISPLAY.
start_display() {
    local number="" numberfile
    numberfile=$(mktemp)
    # Xvfb picks a free display itself, so that several desktops can start at once.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -dpi 96 -nolisten tcp "$@" 3>"$numberfile" >/dev/null 2>&1 &
    TOCSIN_DESKTOP_PIDS="${TOCSIN_DESKTOP_PIDS:-} $!"
    for _ in $(seq 1 100); do
        number=$(tr -dc '0-9' <"$numberfile")
        [ -n "$number" ] && break
        sleep 0.1
    done
    rm -f "$numberfile"
    export DISPLAY=":$number"
    xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; return 1; }
}

stop_virtual_desktop() {
    # shellcheck disable=SC2086
    [ -n "${TOCSIN_DESKTOP_PIDS:-}" ] && kill $TOCSIN_DESKTOP_PIDS 2>/dev/null
    wait 2>/dev/null
    TOCSIN_DESKTOP_PIDS=""
}

# trayer_icon_id: the id of Tocsin's icon window inside trayer's panel, or nothing.
trayer_icon_id() {
    xwininfo -root -tree 2>/dev/null | awk '/"panel": \("panel" "trayer"\)/ {inpanel=1; next}
                                            inpanel && !id && /"Tocsin": \("Tocsin" "Tocsin"\)/ {id=$1}
                                            END {print id}'
}

# await_trayer_icon [SECONDS]: prints the id of Tocsin's icon window inside trayer's panel once a click reaches
# it: shown, and no longer moving while the panel makes room for it.
await_trayer_icon() {
    local id where previous=""
    for _ in $(seq 0 $((${1:-10} * 10))); do
        id=$(trayer_icon_id)
        if [ -n "$id" ]; then
            where=$(xwininfo -id "$id" 2>/dev/null | awk '/Absolute upper-left/ {p = p " " $NF} /Map State/ {m = $NF}
                                                           END {print m p}')
            case "$where" in
            IsViewable*) [ "$where" = "$previous" ] && { echo "$id"; return 0; } ;;
            esac
            previous=$where
        fi
        sleep 0.1
    done
    return 1
}

# await_window TITLE [SECONDS]: prints the id of a shown window with exactly that title once there is one.
await_window() {
    local id
    for _ in $(seq 0 $((${2:-10} * 10))); do
        id=$(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Debian packages Tocsin needs, and a check that installs the missing ones (as root) or names the command.
# Sourced by the start and test commands.

# git tells the format check which files are the sources.
TOCSIN_BUILD_PACKAGES="cmake g++ make git qt6-base-dev qt6-multimedia-dev qt6-wayland libgl-dev libxcb1-dev libxcb-xinput-dev fonts-dejavu-core fonts-liberation2"
TOCSIN_DISPLAY_PACKAGES="xvfb openbox trayer x11-utils"
# The end-to-end tests read Tocsin's windows over AT-SPI and run it on a StatusNotifierItem panel and under
# Wayland, each on a D-Bus session bus of their own; they find the icon on pictures of the screen (imagemagick,
# python3-pil), type under Wayland (wtype) and ask the desktop's autostart what it starts at login (python3-xdg).
# They call the tray's items over the bus with gdbus (libglib2.0-bin), and type into another program's window
# (zenity) to show that a key meant for it never answers a box.
# GNOME Shell runs headless with the AppIndicator extension as its tray, enabled through gsettings in dconf; a
# StatusNotifierWatcher of the tests' own runs on python3-dbus in GLib's main loop (python3-gi); dbus-monitor
# (dbus-bin) counts a panel's calls. The instance check's test holds locks from other processes, and as another
# user, with flock and setpriv (util-linux), and reaches the program folder through a mount of another device
# number (bindfs).
TOCSIN_TEST_PACKAGES="xdotool faketime clang clang-format libclang-rt-14-dev dpkg-dev desktop-file-utils dbus at-spi2-core
    python3-pyatspi zenity xfce4-panel xfconf sway waybar grim lintian imagemagick python3-pil wtype python3-xdg libglib2.0-bin
    gnome-shell gnome-shell-extension-appindicator dconf-service dconf-gsettings-backend python3-dbus python3-gi dbus-bin
    util-linux bindfs"
# The desktops the end-to-end tests try Tocsin on, one row each (tests/e2e/desktop.sh): KDE Plasma on X11 and
# on Wayland, MATE, Cinnamon with its bridge of the panel's icons, LXQt, Budgie. A large download; a row whose
# packages are missing skips.
TOCSIN_DESKTOP_PACKAGES="plasma-workspace plasma-desktop kwin-x11 kwin-wayland kded5 qtwayland5 breeze mate-panel marco
    mate-settings-daemon-common cinnamon xapp-sn-watcher lxqt-panel lxqt-qtplugin budgie-desktop"
# The Windows build: the MinGW-w64 cross compiler against the Qt kit, packed as a zip and as a setup (nsis),
# with the licences Debian records for Qt, the MinGW runtime and NSIS (qt6-base-dev, mingw-w64-x86-64-dev,
# gcc-mingw-w64-x86-64-posix-runtime), and run under Wine on a virtual display with a fake clock, where its boxes
# are read from the clipboard (xclip).
TOCSIN_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build zip nsis wine wine64 xvfb openbox
    xauth xdotool x11-utils xclip faketime"
# The Qt kit for Windows, made from Debian's own source (scripts/windows-kit): dpkg-dev and wget fetch and unpack
# the source, Wine's headers stand in for the tablet interface that Debian's source leaves out.
TOCSIN_KIT_PACKAGES="g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build dpkg-dev wget libwine-dev xz-utils"

tocsin_missing_packages() {
    local missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    echo "${missing# }"
}

tocsin_ensure_packages() {
    local missing
    missing=$(tocsin_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Tocsin needs these Debian packages, which are not installed: $missing" >&2
        echo "Install them with:" >&2
        echo "    sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing" >&2
        echo "and run this command again." >&2
        exit 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    tocsin_package_manager apt-get update -q >/dev/null
    # shellcheck disable=SC2086
    tocsin_package_manager apt-get install -y -q --no-install-recommends $missing >/dev/null
}

# tocsin_package_manager apt-get|dpkg ARGUMENT...: the command, waiting while another package manager (an
# unattended upgrade, apt in another terminal) holds its lock, for up to TOCSIN_APT_WAIT seconds (five minutes),
# and saying so.
tocsin_package_manager() {
    local errors status waited=0 limit=${TOCSIN_APT_WAIT:-300}
    errors=$(mktemp)
    while :; do
        status=0
        "$@" 2>"$errors" || status=$?
        if [ $status -eq 0 ] || ! grep -qE "Could not get lock|Unable to lock|Unable to acquire the dpkg|lock was locked by another process" "$errors"; then
            break
        fi
        if [ "$waited" -ge "$limit" ]; then
            echo "Another package manager still holds its lock after $limit s; run this command again once it is done." >&2
            break
        fi
        [ "$waited" -eq 0 ] && echo "Another package manager is at work ($(grep -m1 -oE '(held by process|another process with pid) [0-9]+( \([^)]*\))?' "$errors" || echo "its lock is held")); waiting for it to finish (at most $limit s)..." >&2
        sleep 3
        waited=$((waited + 3))
    done
    cat "$errors" >&2
    rm -f "$errors"
    return $status
}

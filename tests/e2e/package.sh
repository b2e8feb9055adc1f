#!/usr/bin/env bash
# The .deb: lintian finds no errors; installed, its menu entry starts Tocsin in the user's own program folder,
# in the tray, the desktop's autostart would start it at login, and an upgrade while it runs replaces the user's
# copy whole; removed without purge, the login entry it leaves starts nothing; purged afterwards. Needs root to
# install; otherwise it only checks the package.
. "$(dirname "$0")/lib.sh"
# Its installs wait, as the test command's own do, for another package manager that holds the lock.
. "$E2E_TOP/scripts/packages.sh"
build=${2:?build folder}

(cd "$build" && cpack -G DEB -B "$E2E_WORK/deb" >/dev/null)
deb=$(ls "$E2E_WORK"/deb/tocsin_*.deb)
contents=$(dpkg-deb -c "$deb")
for path in ./opt/tocsin/Tocsin ./opt/tocsin/libtocsinsound.so ./opt/tocsin/Tocsin.wav ./opt/tocsin/Saved.wav \
    ./usr/bin/tocsin ./usr/share/applications/tocsin.desktop ./usr/share/icons/hicolor/256x256/apps/tocsin.png \
    ./etc/xdg/autostart/tocsin.desktop ./usr/share/doc/tocsin/copyright ./usr/share/doc/tocsin/changelog.gz; do
    grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
for size in 16 22 24 32 48 64 128 256; do
    grep -q " ./usr/share/icons/hicolor/${size}x${size}/apps/tocsin.png\$" <<<"$contents" ||
        fail "the package lacks the icon at $size pixels"
done
mkdir -p "$E2E_WORK/root"
dpkg-deb -x "$deb" "$E2E_WORK/root"
desktop-file-validate "$E2E_WORK/root/usr/share/applications/tocsin.desktop" || fail "the menu entry is not valid"
exec_line=$(sed -n 's/^Exec=//p' "$E2E_WORK/root/usr/share/applications/tocsin.desktop")
autostart="$E2E_WORK/root/etc/xdg/autostart/tocsin.desktop"
desktop-file-validate "$autostart" || fail "the login entry is not valid"
[ "$(sed -n 's/^Exec=//p' "$autostart")" = "$exec_line" ] || fail "the login entry starts something else"
for entry in "$E2E_WORK/root/usr/share/applications/tocsin.desktop" "$autostart"; do
    [ "$(sed -n 's/^TryExec=//p' "$entry")" = "$exec_line" ] || fail "$entry does not try its command first"
done
dpkg-deb -f "$deb" Maintainer | grep -qv localhost || fail "the maintainer's address is on localhost"
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in fonts-liberation2 qt6-wayland qt6-gtk-platformtheme; do
    grep -qw -- "$package" <<<"$recommends" || fail "the package does not recommend $package: $recommends"
done
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles | grep -qx /etc/xdg/autostart/tocsin.desktop ||
    fail "the login entry is not a configuration file"
# Errors fail; /opt is an accepted override, carried in the package.
lintian --tag-display-limit 0 --fail-on error "$deb" >"$E2E_WORK/lintian.log" 2>&1 ||
    { cat "$E2E_WORK/lintian.log"; fail "lintian found errors"; }

if [ "$(id -u)" -ne 0 ] || dpkg -s tocsin >/dev/null 2>&1; then
    skip "installing needs root and a machine without Tocsin installed"
fi
tocsin_package_manager dpkg -i "$deb" >/dev/null
removed=0
# Purged, so that the login entry, a configuration file, goes too.
# It hands on the status it found, so that a failure still fails the test when the exit trap removes.
remove() {
    local status=$?
    [ $removed = 1 ] || tocsin_package_manager dpkg -P tocsin >/dev/null
    removed=1
    return $status
}
trap 'remove; e2e_cleanup' EXIT
home="$E2E_WORK/home"
mkdir -p "$home"
# As the menu starts it: its Exec line, for a user of its own.
start_virtual_desktop
start_accessibility
(
    cd "$home"
    exec env -u DBUS_SESSION_BUS_ADDRESS -u XDG_DATA_HOME HOME="$home" LC_ALL=en_US.UTF-8 TMPDIR="$E2E_WORK/tmp" \
        XDG_RUNTIME_DIR="$E2E_WORK/tmp" $exec_line >"$E2E_WORK/tocsin.log" 2>&1
) &
TOCSIN_PID=$!
main=$(wait_for_window "Tocsin" 15)
PROGRAM="$home/.local/share/tocsin"
[ -x "$PROGRAM/Tocsin" ] || fail "no program folder of the user's own"
tray_icon >/dev/null

# At login the desktop's autostart starts it, unless the user's own entry hides it.
autostart_list() {
    env -u XDG_CONFIG_DIRS HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        /usr/bin/python3 /usr/lib/x86_64-linux-gnu/openbox-xdg-autostart --list
}
listing=$(autostart_list)
grep -qxF "[*] Tocsin" <<<"$listing" || fail "the desktop would not start Tocsin at login: $listing"
mkdir -p "$home/.config/autostart"
printf '[Desktop Entry]\nHidden=true\n' >"$home/.config/autostart/tocsin.desktop"
listing=$(autostart_list)
grep -q "File: $home/.config/autostart/tocsin.desktop" <<<"$listing" || fail "the user's entry was not read: $listing"
! grep -qxF "[*] Tocsin" <<<"$listing" || fail "Hidden=true in the user's entry did not keep Tocsin from starting"

# An upgrade lands while Tocsin runs; the menu's entry started again brings the user's copy up to date by
# putting new files in place, and says that Tocsin runs already.
running_copy=$(stat -c %i "$PROGRAM/Tocsin")
printf 'upgrade' >>/opt/tocsin/Tocsin
printf 'upgrade' >>/opt/tocsin/libtocsinsound.so
(
    cd "$home"
    # With the accessibility bridge, for the box's text.
    exec env -u XDG_DATA_HOME HOME="$home" LC_ALL=en_US.UTF-8 TMPDIR="$E2E_WORK/tmp" XDG_RUNTIME_DIR="$E2E_WORK/tmp" \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 $exec_line >"$E2E_WORK/second.log" 2>&1
) &
second=$!
close_box "Tocsin - Information" "Tocsin is allready running." 10
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with exit status $status: $(cat "$E2E_WORK/second.log")"
cmp -s /opt/tocsin/Tocsin "$PROGRAM/Tocsin" || fail "the user's copy of the program is not the new one"
cmp -s /opt/tocsin/libtocsinsound.so "$PROGRAM/libtocsinsound.so" || fail "the user's copy of the library is old"
[ "$(stat -c %i "$PROGRAM/Tocsin")" != "$running_copy" ] || fail "the running program was written over"
readlink "/proc/$TOCSIN_PID/exe" | grep -q '(deleted)$' || fail "the running Tocsin does not run its own file"
tocsin_running || fail "the upgrade ended the running Tocsin"
press "$main" Escape
question=$(wait_for_window "Terminate" 10)
press "$question" alt+y
wait_for_exit 10
# Removed without purge, the package leaves its login entry, a configuration file, behind: the desktop's
# autostart, with the user's own entry gone, no longer starts the command that went with the package.
tocsin_package_manager dpkg -r tocsin >/dev/null
[ -e /etc/xdg/autostart/tocsin.desktop ] || fail "the removal took the login entry along; nothing left to check"
rm "$home/.config/autostart/tocsin.desktop"
listing=$(autostart_list)
grep -qxF "[ ] Tocsin" <<<"$listing" || fail "the login entry left behind would still start Tocsin: $listing"
grep -qF "Excluded by: TryExec" <<<"$listing" || fail "the login entry left behind is excluded otherwise: $listing"
remove
dpkg -s tocsin >/dev/null 2>&1 && fail "the package did not go"
[ ! -e /etc/xdg/autostart/tocsin.desktop ] || fail "the login entry stayed"
echo "PASS: package"

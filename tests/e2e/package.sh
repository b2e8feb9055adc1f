#!/usr/bin/env bash
# The .deb: installed, its menu entry starts Tocsin in the user's own program folder, in the tray; removed
# again afterwards. Needs root to install; otherwise it only checks the package's contents.
. "$(dirname "$0")/lib.sh"
build=${2:?build folder}

(cd "$build" && cpack -G DEB -B "$E2E_WORK/deb" >/dev/null)
deb=$(ls "$E2E_WORK"/deb/tocsin_*.deb)
contents=$(dpkg-deb -c "$deb")
for path in ./opt/tocsin/Tocsin ./opt/tocsin/libtocsinsound.so ./opt/tocsin/Tocsin.wav ./opt/tocsin/Saved.wav \
    ./usr/bin/tocsin ./usr/share/applications/tocsin.desktop ./usr/share/icons/hicolor/256x256/apps/tocsin.png; do
    grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
mkdir -p "$E2E_WORK/root"
dpkg-deb -x "$deb" "$E2E_WORK/root"
desktop-file-validate "$E2E_WORK/root/usr/share/applications/tocsin.desktop" || fail "the menu entry is not valid"
exec_line=$(sed -n 's/^Exec=//p' "$E2E_WORK/root/usr/share/applications/tocsin.desktop")

if [ "$(id -u)" -ne 0 ] || dpkg -s tocsin >/dev/null 2>&1; then
    echo "SKIP: installing needs root and a machine without Tocsin installed"
    exit 77
fi
dpkg -i "$deb" >/dev/null
removed=0
remove() { [ $removed = 1 ] || dpkg -r tocsin >/dev/null; removed=1; }
trap 'remove; e2e_cleanup' EXIT
home="$E2E_WORK/home"
mkdir -p "$home"
# As the menu starts it: its Exec line, for a user of its own.
start_virtual_desktop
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
press "$main" Escape
question=$(wait_for_window "Terminate" 10)
press "$question" alt+y
wait_for_exit 10
remove
dpkg -s tocsin >/dev/null 2>&1 && fail "the package did not go"
echo "PASS: package"

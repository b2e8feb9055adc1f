#!/usr/bin/env bash
# Tocsin's setup under Wine, used as a Windows user uses it: installed silently into a fresh prefix for the user
# alone (the program folder, the Start menu entry, the start at login, the entry among the installed programs);
# a new session starts Tocsin from its login entry, and a save works in the folder it was installed to; a silent
# upgrade over a running Tocsin ends it as the session's end does and starts the new one, the messages kept, and
# an upgrade keeps out the start at login that the user took away; a silent uninstall while Tocsin runs ends it
# the same way and removes the program and its entries, and keeps the user's messages. Then both clicked through
# with the keys, as a user does: the start at login unticked on the setup's page, and the uninstaller's box
# about the messages that stay. Wine writes no menu entries of its own (winemenubuilder off), so what is seen is
# the setup's.
#   wine-setup.sh PROGRAM_FOLDER SETUP
. "$(dirname "$0")/wine-lib.sh"

SETUP=${2:-}
[ -n "$SETUP" ] && [ -f "$SETUP" ] || skip "no setup built (scripts/windows makes it)"
SETUP=$(realpath "$SETUP")
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tocsin'
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
VERSION=$(basename "$SETUP" | sed -n 's/^Tocsin-\(.*\)-setup\.exe$/\1/p')

# windows_folder NAME: the Unix path of the Windows folder that the variable NAME (LOCALAPPDATA...) names.
windows_folder() {
    winepath -u "$(wine cmd /c "echo %$1%" | tr -d '\r')"
}

# registry KEY NAME: the value's type and data as reg shows them ("REG_SZ data"), or nothing.
registry() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name {sub(/^[ ]*[^ ]+[ ]+/, ""); print}'
}

# faked PROGRAM [ARGUMENTS...]: a Windows program under the clock and locale Tocsin runs with here, which a
# Tocsin that it starts takes over.
faked() {
    (
        cd "$E2E_WORK"
        exec env TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8 LD_PRELOAD="$FAKETIME_LIB" \
            FAKETIME_TIMESTAMP_FILE="$E2E_WORK/faketime" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
            wine "$@"
    ) >>"$E2E_WORK/setup.log" 2>&1
}

# window_pid ID: the process of the Windows program that shows the window, as Wine tells X.
window_pid() {
    xprop -id "$1" _NET_WM_PID | tr -dc '0-9'
}

# wait_for_gone PID [SECONDS]: the process has ended.
wait_for_gone() {
    for _ in $(seq 1 $((${2:-30} * 10))); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "process $1 did not end within ${2:-30}s"
}

# until_gone_pressing PID WINDOW KEY: presses the key in the window every second until the process has ended.
until_gone_pressing() {
    for _ in $(seq 1 60); do
        kill -0 "$1" 2>/dev/null || return 0
        press "$2" "$3" 2>/dev/null || true
        sleep 1
    done
    fail "process $1 did not end within 60s"
}

# until_no_window_pressing TITLE_PATTERN KEY: presses the key in each shown window whose title matches, every
# second, until there is none.
until_no_window_pressing() {
    local id
    for _ in $(seq 1 60); do
        id=$(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null | head -n 1 || true)
        [ -z "$id" ] && return 0
        press "$id" "$2" 2>/dev/null || true
        sleep 1
    done
    fail "a window '$1' still shown after 60s"
}

start_virtual_desktop notray || skip "no virtual display"
wine wineboot --init >"$E2E_WORK/wineboot.log" 2>&1 || fail "wineboot could not make the prefix"
set_clock "2026-12-22 10:00:00"

# A silent install: the program folder, where the user can write, with the README and the licences.
faked "$SETUP" /S || fail "the silent install failed: $(cat "$E2E_WORK/setup.log")"
PROGRAM="$(windows_folder LOCALAPPDATA)/Programs/Tocsin"
for file in Tocsin.exe tocsinsound.dll Qt6Core.dll platforms/qwindows.dll libwinpthread-1.dll Tocsin.wav \
    README.txt licenses/NOTICES.txt licenses/LGPL-3.txt licenses/Qt.txt licenses/GCC-runtime.txt uninstall.exe; do
    [ -f "$PROGRAM/$file" ] || fail "the install has no $file"
done
shortcut="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Tocsin.lnk"
[ -f "$shortcut" ] || fail "no Start menu entry"
folder=$(registry "$UNINSTALL_KEY" InstallLocation | sed 's/^REG_SZ *//')
[ "$(winepath -u "$folder")" = "$PROGRAM" ] || fail "the installed programs' entry names '$folder'"
program="$folder\\Tocsin.exe"
[ "$(registry "$RUN_KEY" Tocsin)" = "REG_SZ    \"$program\"" ] || fail "no start at login: $(registry "$RUN_KEY" Tocsin)"
for value in "DisplayName|REG_SZ    Tocsin" "DisplayVersion|REG_SZ    $VERSION" \
    "Publisher|REG_SZ    Tocsin developers" "DisplayIcon|REG_SZ    $program,0" \
    "UninstallString|REG_SZ    \"$folder\\uninstall.exe\"" \
    "QuietUninstallString|REG_SZ    \"$folder\\uninstall.exe\" /S"; do
    found=$(registry "$UNINSTALL_KEY" "${value%%|*}")
    [ "$found" = "${value#*|}" ] || fail "the installed programs' ${value%%|*} is '$found', not '${value#*|}'"
done
size=$(registry "$UNINSTALL_KEY" EstimatedSize | sed -n 's/^REG_DWORD *0x//p')
[ -n "$size" ] && [ $((16#$size)) -gt 1000 ] || fail "the installed programs' size is '$size'"
no_window "Tocsin" || fail "a silent install started Tocsin"

# A new session starts Tocsin from its login entry; with no messages yet its window comes, and a save works.
faked wineboot >>"$E2E_WORK/setup.log" 2>&1 || fail "wineboot could not start a session"
main=$(wait_for_window "Tocsin" 60)
login_pid=$(window_pid "$main")
kill -0 "$login_pid" 2>/dev/null || fail "no process $login_pid behind Tocsin's window"
press "$main" ctrl+a
xdotool type --delay 20 "Installed"
press "$main" Tab ctrl+a
xdotool type --delay 20 "Saved where the setup put me"
xdotool key alt+p
calendar=$(wait_for_window "Pick a date" 10)
press "$calendar" Right alt+o
sleep 0.3
press "$main" alt+s
printf '"12/23/2026","Saved where the setup put me","0","12/23/2026","12:00:00 am","12:00:00 am"\r\n' \
    >"$E2E_WORK/expected.tcn"
wait_for_bytes "$PROGRAM/Installed.tcn" "$E2E_WORK/expected.tcn"
# The save remembers the folder's date form after it has written the message.
for _ in $(seq 1 100); do
    [ -f "$PROGRAM/Dateform" ] && break
    sleep 0.1
done
[ -f "$PROGRAM/Dateform" ] || fail "the save wrote no Dateform"
cp "$PROGRAM/Installed.tcn" "$PROGRAM/Dateform" "$E2E_WORK/"

# A silent upgrade over the running Tocsin ends it and starts the new one, which reads the same messages: here
# one whose window lies ahead today, written meanwhile, goes into its Timerfile.
message "Later" "12/22/2026" "Later today" 0 "12/22/2026" "03:00:00 pm" "04:00:00 pm"
printf '#03:00:00 pm#, "Later today"\r\n' >"$E2E_WORK/expected.Timerfile"
faked "$SETUP" /S || fail "the silent upgrade failed: $(cat "$E2E_WORK/setup.log")"
wait_for_gone "$login_pid"
wait_for_bytes "$PROGRAM/Timerfile" "$E2E_WORK/expected.Timerfile" 60
cmp -s "$PROGRAM/Installed.tcn" "$E2E_WORK/Installed.tcn" || fail "the upgrade changed the saved message"
cmp -s "$PROGRAM/Dateform" "$E2E_WORK/Dateform" || fail "the upgrade changed Dateform"
[ "$(registry "$RUN_KEY" Tocsin)" = "REG_SZ    \"$program\"" ] || fail "the upgrade lost the start at login"

# The Tocsin the upgrade started is ended, and one of the test's own runs, for its exit status.
wine taskkill /IM Tocsin.exe >"$E2E_WORK/taskkill.log" 2>&1 || fail "taskkill failed: $(cat "$E2E_WORK/taskkill.log")"
wineserver -w

# A start at login that the user took away stays away at the next upgrade; the Start menu entry stays.
wine reg delete "$RUN_KEY" /v Tocsin /f >>"$E2E_WORK/setup.log" 2>&1 || fail "reg could not delete the login start"
faked "$SETUP" /S || fail "the second silent upgrade failed: $(cat "$E2E_WORK/setup.log")"
[ -z "$(registry "$RUN_KEY" Tocsin)" ] || fail "an upgrade put back the start at login the user had taken away"
[ -f "$shortcut" ] || fail "an upgrade took the Start menu entry away"
# Put back as the first install wrote it, for the uninstall to remove.
wine reg add "$RUN_KEY" /v Tocsin /d "\"$program\"" /f >>"$E2E_WORK/setup.log" 2>&1 || fail "reg could not add"

run_tocsin "2026-12-22 10:00:00"
wait_for_bytes "$PROGRAM/Timerfile" "$E2E_WORK/expected.Timerfile" 60
cp "$PROGRAM/Later.tcn" "$E2E_WORK/"

# A silent uninstall while it runs: Tocsin ends as at the session's end, with status 0; the program and its
# entries go, the user's messages and Dateform stay.
faked "$PROGRAM/uninstall.exe" /S || fail "the silent uninstall failed: $(cat "$E2E_WORK/setup.log")"
wait_for_exit 30
# The uninstaller runs on from a copy of itself, so that it can remove its own file: it is done when Wine is.
wineserver -w
for file in Installed.tcn Later.tcn Dateform; do
    cmp -s "$PROGRAM/$file" "$E2E_WORK/$file" || fail "the uninstall did not keep $file as it was"
done
left=$(cd "$PROGRAM" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./Dateform ./Installed.tcn ./Later.tcn " ] || fail "the uninstall left $left"
[ ! -e "$shortcut" ] || fail "the uninstall left the Start menu entry"
[ -z "$(registry "$RUN_KEY" Tocsin)" ] || fail "the uninstall left the start at login"
wine reg query "$UNINSTALL_KEY" >/dev/null 2>&1 && fail "the uninstall left the installed programs' entry"

# As a user clicks through it, into the folder the messages stayed in: the start at login unticked on the page,
# and Tocsin started from its last page, where it reads them.
rm -f "$PROGRAM/Timerfile"
faked "$SETUP" &
setup_pid=$!
page=$(wait_for_window "Tocsin Setup " 60)
# The list of entries has the keys: down past the program and the Start menu entry to the login start.
press "$page" Down Down space alt+n
sleep 1
press "$page" Return
# Enter on the last page, once the install has ended, finishes it with Tocsin started.
until_gone_pressing "$setup_pid" "$page" Return
wait "$setup_pid" || fail "the setup failed: $(cat "$E2E_WORK/setup.log")"
wait_for_bytes "$PROGRAM/Timerfile" "$E2E_WORK/expected.Timerfile" 60
[ -z "$(registry "$RUN_KEY" Tocsin)" ] || fail "the start at login unticked on the page was written"
[ -f "$shortcut" ] || fail "no Start menu entry"

# The uninstaller as a user starts it: it ends the running Tocsin and says, in a box of its name, where the
# messages stay (Wine's boxes copy no text: what it says is seen on the screen only).
faked "$PROGRAM/uninstall.exe"
page=$(wait_for_window "Tocsin Uninstall " 60)
press "$page" Return
box=$(wait_for_window "Tocsin Uninstall" 60)
press "$box" Return
# Then Close on its last page.
until_no_window_pressing "Tocsin Uninstall.*" Return
wineserver -w
left=$(cd "$PROGRAM" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./Dateform ./Installed.tcn ./Later.tcn " ] || fail "the uninstall left $left"
echo "PASS: Windows setup, installed, started at login, upgraded and removed under Wine"

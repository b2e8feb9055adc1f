#!/usr/bin/env bash
# The editor with the keyboard on a real desktop: the About link leaves a window in the tray hidden, the
# dialogs open centred on the main window, real text is not selected when Shift+Tab brings the focus, and the
# release of the Enter that saved is no keystroke that enables Save Message again.
. "$(dirname "$0")/lib.sh"

# centred_on DIALOG MAIN: the dialog's frame comes to stand centred on the main window's, within a pixel.
centred_on() {
    local x y width height mx my mwidth mheight dx="" dy=""
    for _ in $(seq 1 50); do
        read -r x y width height < <(frame_of "$1") || true
        read -r mx my mwidth mheight < <(frame_of "$2") || true
        if [ -n "${height:-}" ] && [ -n "${mheight:-}" ]; then
            # In half pixels, so that odd sizes do not round.
            dx=$((2 * x + width - 2 * mx - mwidth))
            dy=$((2 * y + height - 2 * my - mheight))
            [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] && return 0
        fi
        sleep 0.1
    done
    [ -n "$dy" ] || fail "the dialog or the main window has no frame"
    fail "the dialog's centre stands $((dx / 2)) px right and $((dy / 2)) px below the main window's"
}

message "Next week" "12/29/2026" "Not due yet"
# The browser that the link starts: it notes the address.
printf '#!/bin/sh\necho "$1" >"%s/opened"\n' "$E2E_WORK" >"$E2E_WORK/browser"
chmod +x "$E2E_WORK/browser"
TOCSIN_WRAPPER=(env BROWSER="$E2E_WORK/browser")
start_tocsin "2026-12-22 10:00:00"
icon=$(tray_icon)

# About from the tray, then the link: the page opens, the box closes, and the main window stays in the tray.
menu_command a
about=$(wait_for_window "About" 10)
xdotool mousemove --window "$about" 30 212 click 1
for _ in $(seq 1 100); do
    [ -s "$E2E_WORK/opened" ] && break
    sleep 0.1
done
grep -q '^https://' "$E2E_WORK/opened" 2>/dev/null || fail "the link opened no page"
sleep 1
no_window "About" || fail "the About box stayed open after its link"
no_window "Tocsin" || fail "the link brought up the main window that waited in the tray"

double_click "$icon"
main=$(wait_for_main 10)
type_message "$main" "Real text" "body text"

# Shift+Tab back into the description keeps its text: nothing selected, the next key adds to it.
xdotool key shift+Tab
wait_for_field "Real text" ""
xdotool type --delay 20 "!"
wait_for_field "Real text!" ""

press "$main" alt+o
optional=$(wait_for_window "Optional settings" 10)
centred_on "$optional" "$main"
press "$optional" Escape
sleep 0.5
press "$main" alt+p
calendar=$(wait_for_window "Pick a date" 10)
centred_on "$calendar" "$main"
# Tomorrow: not due today, so the save needs no window. OK leaves the focus on the spinner, before Save Message.
press "$calendar" Right alt+o
sleep 0.5

# Enter on Save Message saves; its release lands in the description, which now has the focus, and leaves Save
# Message disabled: Alt+S then does nothing.
xdotool key Tab Return
printf '"12/23/2026","body text","0","12/23/2026","12:00:00 am","12:00:00 am"\r\n' >"$E2E_WORK/expected.tcn"
wait_for_bytes "$PROGRAM/Real text!.tcn" "$E2E_WORK/expected.tcn"
wait_for_field "Alter this..." "Alter this..."
xdotool key alt+s
sleep 1.5
no_window "Be poetic..." || fail "the release of Enter enabled Save Message again"

quit_from_tray
echo "PASS: editing with the keyboard"

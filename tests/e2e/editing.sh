#!/usr/bin/env bash
# The editor with the keyboard on a real desktop: the About link leaves a window in the tray hidden, the
# dialogs open centred on the main window, real text is not selected when Shift+Tab brings the focus, the
# release of the Enter that saved is no keystroke that enables Save Message again, and the time window included
# for the message saved goes into no other message's file.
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

# A window for the whole day, included from the keyboard; Include puts the focus on Save Message, after the
# spinner. Enter on Save Message saves; its release lands in the description, which now has the focus, and leaves
# Save Message disabled: Alt+S then does nothing. It is pressed with the focus on the list, whose click takes no
# key, as a key in the description would discard the window on its own.
xdotool key alt+o
optional=$(wait_for_window "Optional settings" 10)
press "$optional" alt+i
close_box "Tocsin" "Timesetings included, save your message." 10
xdotool key shift+Tab Tab Return
printf '"12/23/2026","body text","0","12/23/2026","12:00:00 am","11:59:00 pm"\r\n' >"$E2E_WORK/expected.tcn"
wait_for_bytes "$PROGRAM/Real text!.tcn" "$E2E_WORK/expected.tcn"
wait_for_field "Alter this..." "Alter this..."
# open_list: a click on the list of saved messages opens it, and gives it the focus.
open_list() {
    xdotool mousemove --window "$main" 60 40 click 1
    sleep 0.5
}
open_list
xdotool key Escape
xdotool key alt+s
sleep 1.5
no_window "Be poetic..." || fail "the release of Enter enabled Save Message again"

# The other message picked in the list, Edit, Save Message and OK: it is written back as it was, without the
# window that was chosen for the message saved before.
open_list
xdotool key Home Return
press "$main" alt+e
wait_for_field "Next week" ""
xdotool key alt+s
close_box "Be carefull..." "Do you want to overwrite existing message?" 10
# Saved once the editor is cleared.
wait_for_field "Alter this..." "Alter this..."
printf '"12/29/2026","Not due yet","0","12/29/2026","12:00:00 am","12:00:00 am"\r\n' >"$E2E_WORK/expected.tcn"
wait_for_bytes "$PROGRAM/Next week.tcn" "$E2E_WORK/expected.tcn"

quit_from_tray
echo "PASS: editing with the keyboard"

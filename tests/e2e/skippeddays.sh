#!/usr/bin/env bash
# A clock moved on by days while Tocsin runs: what fell on a day in between is shown once, with the new day's
# messages, and the days already seen are not shown again; also when a box is open as the clock jumps. With
# "elsewhere" as the second argument, Tocsin runs without a runtime folder and with another home.
. "$(dirname "$0")/lib.sh"

if [ -n "${2:-}" ]; then
    mkdir -p "$E2E_WORK/home"
    TOCSIN_WRAPPER=(env -u XDG_RUNTIME_DIR HOME="$E2E_WORK/home")
fi

reminders="Tocsin has a message for you:"

# close_each TEXT...: closes the reminder boxes that say each TEXT, in whatever order the scan shows them; a
# reminder that says none of them fails.
close_each() {
    local want id text match
    for _ in "$@"; do
        id=$(wait_for_box "$reminders" "" 20) || exit 1
        text=$(shown_text "$id") || fail "a reminder is shown, but what it says cannot be read"
        match=""
        for want in "$@"; do
            case "$text" in *"$want"*) match=$want ;; esac
        done
        [ -n "$match" ] || fail "a reminder came that was not due: $text"
        press "$id" Return
        for _ in $(seq 1 40); do
            xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || break
            sleep 0.1
        done
    done
}

message "Seen" "12/22/2026" "Seen at start"
message "Skipped" "12/24/2026" "Christmas Eve"
message "Early" "12/30/2026" "Reminded from the 25th" 5 "12/25/2026"
message "New day" "12/26/2026" "Boxing Day"
message "Window" "12/26/2026" "The window of the 26th" 0 "12/26/2026" "09:01:00 am" "10:00:00 am"
message "Later" "12/28/2026" "Skipped while a box was open"
message "Last" "12/29/2026" "The 29th"
start_tocsin "2026-12-22 12:00:00"
close_box "$reminders" "Seen at start" 15

# Moved on by days: the two days skipped are looked at with the new one.
set_clock "2026-12-26 09:00:40"
close_each "Christmas Eve" "Reminded from the 25th" "Boxing Day"
sleep 5
for text in "Seen at start" "Christmas Eve" "Reminded from the 25th" "Boxing Day"; do
    no_box "$reminders" "$text" || fail "'$text' was shown twice"
done

# The clock jumps again while the window's reminder is open: the day is looked at once it is closed.
box=$(wait_for_box "Tocsin" "The window of the 26th" 40)
set_clock "2026-12-29 09:00:00"
sleep 5
no_box "$reminders" "The 29th" || fail "the new day was looked at while a box was open"
press "$box" Return
close_each "Skipped while a box was open" "The 29th"
sleep 5
for text in "Christmas Eve" "Reminded from the 25th" "Boxing Day" "Skipped while a box was open" "The 29th"; do
    no_box "$reminders" "$text" || fail "'$text' was shown again"
done
quit_from_tray
echo "PASS: days skipped while Tocsin runs"

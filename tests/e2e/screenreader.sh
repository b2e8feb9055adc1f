#!/usr/bin/env bash
# Tocsin as a screen reader hears it over AT-SPI: a reminder box is an alert whose text is the message; the
# main window's fields carry their labels' names and its state fields are not read out; the date picker's
# grid announces every move with the day's long date, and the days-prior spinner its every step.
. "$(dirname "$0")/lib.sh"

# has TEXT LINE...: fails unless one of the lines starts with TEXT.
has() {
    local text=$1 line
    shift
    for line in "$@"; do
        case "$line" in "$text"*) return 0 ;; esac
    done
    return 1
}

# heard PATTERN [SECONDS]: waits until the listener has heard an event line matching the extended regex.
heard() {
    for _ in $(seq 1 $((${2:-10} * 10))); do
        grep -qE "$1" "$E2E_WORK/events" && return 0
        sleep 0.1
    done
    echo "--- heard:"; cat "$E2E_WORK/events"
    fail "the screen reader did not hear: $1"
}

message "Dentist" "12/22/2026" "Call the dentist"
start_tocsin "2026-12-22 10:00:00"
box=$(wait_for_box "Tocsin has a message for you:" "Call the dentist" 20)
reminder=$(/usr/bin/python3 "$ATSPI" windows | awk -F '\t' '$3 == "Tocsin has a message for you:"')
[ "$(echo "$reminder" | cut -f 2)" = alert ] || fail "the reminder box is not an alert: $reminder"
[ "$(echo "$reminder" | cut -f 4)" = 'Call the dentist\n\n[ Final message: 12/22/2026 ]' ] ||
    fail "the reminder box does not read as the message: $reminder"
# Keys that come at the box keep it waiting for the keyboard to be quiet: its button says so meanwhile.
tab=$'\t'
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
(while :; do xdotool key shift; sleep 0.2; done) &
typist=$!
TOCSIN_DESKTOP_PIDS="$TOCSIN_DESKTOP_PIDS $typist"
sleep 0.5
buttons=$(/usr/bin/python3 "$ATSPI" buttons "Tocsin has a message for you:")
[ "$buttons" = "OK${tab}disabled${tab}Takes keys once the keyboard has been quiet for a second" ] ||
    fail "the reminder's button does not say that it waits for the keyboard: $buttons"
kill "$typist"
wait "$typist" 2>/dev/null || true
# Once the keyboard is quiet, the button takes keys and has the focus, which the screen reader reads out.
for _ in $(seq 1 50); do
    buttons=$(/usr/bin/python3 "$ATSPI" buttons "Tocsin has a message for you:")
    [ "$buttons" = "OK${tab}enabled${tab}" ] && break
    sleep 0.2
done
[ "$buttons" = "OK${tab}enabled${tab}" ] || fail "the reminder's button does not take keys once the keyboard is quiet: $buttons"
[ "$(/usr/bin/python3 "$ATSPI" focused)" = "push button${tab}OK" ] ||
    fail "the focus is not on the reminder's button: $(/usr/bin/python3 "$ATSPI" focused)"
press "$box" Return

menu_command s
main=$(wait_for_main 10)
sleep 0.5
mapfile -t controls < <(/usr/bin/python3 "$ATSPI" controls Tocsin)
[ "${#controls[@]}" -gt 10 ] || fail "the main window shows no controls over AT-SPI: ${controls[*]}"
for expected in \
    "text${tab}Enter a short message description:${tab}Enter a short message description:${tab}" \
    "text${tab}Enter message text:${tab}Enter message text:${tab}" \
    "text${tab}Days prior${tab}Days prior:${tab}0${tab}focusable" \
    "spin button${tab}Days prior${tab}${tab}0${tab}focusable" \
    "push button${tab}One day more${tab}" \
    "push button${tab}One day less${tab}" \
    "label${tab}Message date: 12/22/2026${tab}"; do
    has "$expected" "${controls[@]}" || fail "the main window does not show '$expected': $(printf '\n%s' "${controls[@]}")"
done
printf '%s\n' "${controls[@]}" | awk -F '\t' '$1 == "combo box" && $3 == "Previously saved messages:"' | grep -q . ||
    fail "the list of saved messages is not labelled by its label"
# Whatever can take the focus says what it is.
unnamed=$(printf '%s\n' "${controls[@]}" | awk -F '\t' '$5 == "focusable" && $2 == "" && $3 == ""')
[ -z "$unnamed" ] || fail "controls without a name: $unnamed"
# The state fields below the client area are not read out: no bare date, no "00:00".
stray=$(printf '%s\n' "${controls[@]}" | awk -F '\t' '$1 == "label" && ($2 == "00:00" || $2 == "12/22/2026")')
[ -z "$stray" ] || fail "the state fields are read out: $stray"

/usr/bin/python3 "$ATSPI" listen 30 >"$E2E_WORK/events" &
listener=$!
# The desktop's stop waits for every child of the test: the listener goes first, whatever the outcome.
trap 'status=$?; set +e; kill "$listener" 2>/dev/null; (exit $status); e2e_cleanup' EXIT
heard '^listening$' 10
press "$main" alt+p
calendar=$(wait_for_window "Pick a date" 10)
heard "^focus:${tab}table cell${tab}Tuesday, December 22, 2026\$"
press "$calendar" Right
heard "^focus:${tab}table cell${tab}Wednesday, December 23, 2026\$"
[ "$(/usr/bin/python3 "$ATSPI" focused)" = "table cell${tab}Wednesday, December 23, 2026" ] ||
    fail "the focus is not on the day picked: $(/usr/bin/python3 "$ATSPI" focused)"
press "$calendar" Next
heard "^focus:${tab}table cell${tab}Saturday, January 23, 2027\$"
press "$calendar" Prior alt+o
sleep 0.5
no_window "Pick a date" || fail "the date picker stayed open"
# OK put the focus on the spinner: one day prior, heard as the spinner's new value.
[ "$(/usr/bin/python3 "$ATSPI" focused)" = "spin button${tab}Days prior" ] ||
    fail "the focus is not on the spinner: $(/usr/bin/python3 "$ATSPI" focused)"
press "$main" Up
heard "^object:property-change:accessible-value${tab}spin button${tab}Days prior\$"
mapfile -t controls < <(/usr/bin/python3 "$ATSPI" controls Tocsin)
has "spin button${tab}Days prior${tab}${tab}1${tab}" "${controls[@]}" || fail "the spinner does not read 1"
has "label${tab}First reminder date: 12/22/2026${tab}" "${controls[@]}" ||
    fail "the first reminder date is not read out: $(printf '\n%s' "${controls[@]}")"
kill "$listener" 2>/dev/null || true
wait "$listener" 2>/dev/null || true

press "$main" Escape
question=$(wait_for_box "Terminate" "Are you sure you want to quit?" 10)
press "$question" alt+y
wait_for_exit 10
echo "PASS: screen reader"

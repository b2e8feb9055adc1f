#!/usr/bin/env bash
# A computer that sleeps and wakes: Tocsin, stopped while its clock moves on, does its timers' work within
# their periods once it runs again, as after a suspend that stopped its timers' clock with it.
. "$(dirname "$0")/lib.sh"

message "Evening" "12/22/2026" "The evening window" 0 "12/22/2026" "10:00:00 pm" "11:00:00 pm"
message "Next day" "12/23/2026" "Good morning"
start_tocsin "2026-12-22 21:00:00"
tray_icon >/dev/null
[ -f "$PROGRAM/Timerfile" ] || sleep 1
[ -f "$PROGRAM/Timerfile" ] || fail "the evening window was not scheduled"

# asleep SECONDS "YYYY-MM-DD hh:mm:ss": Tocsin stops for SECONDS and wakes with its clock at that moment.
asleep() {
    kill -STOP "$TOCSIN_PID"
    set_clock "$2"
    sleep "$1"
    kill -CONT "$TOCSIN_PID"
}

# Asleep into the window: the schedule's tick finds it begun within its 10 s.
asleep 1 "2026-12-22 22:15:00"
read -r box waited < <(timed_box "Tocsin" "The evening window" 30)
[ "$waited" -le 14 ] || fail "the window's reminder came ${waited}s after waking"
press "$box" Return

# Asleep past midnight: the day is looked at within about 3 s.
asleep 1 "2026-12-23 07:00:00"
read -r box waited < <(timed_box "Tocsin has a message for you:" "Good morning" 30)
[ "$waited" -le 7 ] || fail "the new day's reminder came ${waited}s after waking"
press "$box" Return
sleep 4
no_box "Tocsin has a message for you:" "Good morning" || fail "the new day was greeted twice"
quit_from_tray
echo "PASS: wake"

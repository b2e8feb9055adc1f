#!/usr/bin/env bash
# Messages saved through the window under en_GB, their files alone copied into a fresh program folder, and
# Tocsin started there under en_US: each message is reminded on the day it was saved for, as its file tells.
. "$(dirname "$0")/lib.sh"

TOCSIN_LOCALE=en_GB.UTF-8
start_tocsin "2027-03-31 10:00:00"
main=$(wait_for_main 10)
new_message "$main" "Visa" "Visa appointment" 3 2
printf '"03/04/2027","Visa appointment","2","01/04/2027","12:00:00 am","12:00:00 am"\r\n' >"$E2E_WORK/Visa.tcn"
wait_for_bytes "$PROGRAM/Visa.tcn" "$E2E_WORK/Visa.tcn"
new_message "$main" "Rent" "Pay the rent" 25
printf '"25/04/2027","Pay the rent","0","25/04/2027","12:00:00 am","12:00:00 am"\r\n' >"$E2E_WORK/Rent.tcn"
wait_for_bytes "$PROGRAM/Rent.tcn" "$E2E_WORK/Rent.tcn"
quit_from_tray

# A fresh program folder, as a user moving to another folder or restoring their messages makes it.
fresh="$E2E_WORK/fresh"
mkdir "$fresh"
cp "$PROGRAM/Tocsin" "$PROGRAM/libtocsinsound.so" "$PROGRAM/Tocsin.wav" "$PROGRAM/Saved.wav" "$PROGRAM"/*.tcn "$fresh/"
PROGRAM=$fresh
TOCSIN_LOCALE=en_US.UTF-8
# Another session as well: another home, no runtime folder of the user's own.
mkdir "$E2E_WORK/home"
TOCSIN_WRAPPER=(env -u XDG_RUNTIME_DIR HOME="$E2E_WORK/home")
# The first reminder date: two days before the visa's date.
start_tocsin "2027-04-01 10:00:00"
box=$(wait_for_box "Tocsin has a message for you:" "Visa appointment\n\n[ Final message: 4/3/2027 ]" 10)
# Two days on, past midnight, while the box waits: the visa's own date.
move_clock 172800
sleep 5
press "$box" Return
close_box "Tocsin has a message for you:" "Visa appointment\n\n[ Final message: 4/3/2027 ]" 15
sleep 4
no_box "Error" "" || fail "a message copied from the other locale gave an error box"
no_box "Tocsin has a message for you:" "" || fail "a message was reminded that is not due, or twice"
# A message saved now is written as the folder's others are, and the folder remembers their form.
icon=$(tray_icon)
double_click "$icon"
main=$(wait_for_main 10)
new_message "$main" "Passport" "Renew the passport"
printf '"04/04/2027","Renew the passport","0","04/04/2027","12:00:00 am","12:00:00 am"\r\n' >"$E2E_WORK/Passport.tcn"
wait_for_bytes "$PROGRAM/Passport.tcn" "$E2E_WORK/Passport.tcn"
printf '"en_Latn_GB","dd/MM/yyyy"\r\n' >"$E2E_WORK/Dateform"
wait_for_bytes "$PROGRAM/Dateform" "$E2E_WORK/Dateform"
quit_from_tray
for name in Visa Rent; do
    cmp -s "$PROGRAM/$name.tcn" "$E2E_WORK/$name.tcn" || fail "reading the copied file $name.tcn changed it"
done
echo "PASS: message files copied to another locale's folder"

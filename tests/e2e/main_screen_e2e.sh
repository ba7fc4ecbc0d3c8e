#!/bin/sh
# The main screen appears, F1 opens the Send menu, Esc closes it, F10 and
# Enter end the program with exit code 0 and "QUILLON 2.0" on a cleared
# screen, and the terminal works normally afterwards.
. "$(dirname "$0")/e2e_lib.sh"
voskara="$1"

e2e_start "$voskara"
e2e_wait_for "QUILLON : F1-Send    F2-Recv    F3-Convert   F4-Editor  F5-Util  F10-Exit"
e2e_keys F1
e2e_wait_for "S E N D"
e2e_wait_for '*.TXT : Send TEXT file'
e2e_keys Escape
e2e_wait_gone "S E N D"
e2e_keys F10
e2e_wait_for "ARE YOU SURE ?"
e2e_keys Enter
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "exit code $code, not 0"
first=$(e2e_screen | sed -n 1p)
[ "$first" = "QUILLON 2.0" ] || e2e_fail "first row is '$first'"
e2e_screen | sed -n '3,25p' | grep -q '[^ ]' && e2e_fail "the screen was not cleared"
e2e_terminal_sane
echo "PASS"

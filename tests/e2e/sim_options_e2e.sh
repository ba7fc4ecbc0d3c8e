#!/bin/sh
# voskara-sim's own options: -? lists them before the program's usage and
# creates nothing; its --model stands before the port switch, a --model after
# it being the command line's; --calc DIR counts after the port switch too,
# and a relative one stays where it was when the program changes directory.
. "$(dirname "$0")/e2e_lib.sh"
sim="$1"

mkdir -p "$E2E_DIR/empty"
out=$(cd "$E2E_DIR/empty" && "$sim" '-?' </dev/null)
[ $? = 0 ] || e2e_fail "-? did not exit with 0"
for want in "--calc DIR" "--trace FILE" "usage  : VOSKARA [option]"; do
  printf '%s\n' "$out" | grep -qF -- "$want" || e2e_fail "-? does not list '$want': $out"
done
[ -z "$(ls -A "$E2E_DIR/empty")" ] || e2e_fail "-? created $(ls -A "$E2E_DIR/empty")"

# The first --model makes the calculator a TI-89; the one after the port is
# the command line's, which takes auto and finds it.
out=$(cd "$E2E_DIR/empty" && "$sim" --calc calc --model 89 -6 --model auto ready </dev/null 2>/dev/null)
[ $? = 0 ] && [ "$out" = "TI-89" ] || e2e_fail "--model 89 -6 --model auto ready: '$out'"
out=$(cd "$E2E_DIR/empty" && "$sim" --help </dev/null)
printf '%s\n' "$out" | grep -qF -- "  --model M             it is a 92 (the default), 92p, v200, 89 or 89t (after PORT or COMMAND: the --model above)" ||
  e2e_fail "--help does not give the calculator's --model: $out"
# A fault it cannot have is refused before anything is made.
for row in "checksums:--fault checksums: only with --serve" "loose:--fault loose: not silent, full or checksums"; do
  err=$(cd "$E2E_DIR/empty" && "$sim" --calc refused --fault "${row%%:*}" -6 list </dev/null 2>&1 >/dev/null)
  [ $? = 1 ] || e2e_fail "--fault ${row%%:*} was taken"
  printf '%s\n' "$err" | head -1 | grep -qxF -- "voskara-sim: ${row#*:}" || e2e_fail "--fault ${row%%:*}: '$err'"
  [ ! -e "$E2E_DIR/empty/refused" ] || e2e_fail "--fault ${row%%:*} made the calculator's directory"
done

# The full screen refused without a terminal names the program that refused it.
err=$(cd "$E2E_DIR/empty" && "$sim" --calc calc -6 </dev/null 2>&1 >/dev/null)
[ $? = 1 ] || e2e_fail "-6 without a terminal did not exit with 1"
[ "$err" = "voskara-sim: standard input is not a terminal: start it in a terminal window of 80x25 or more" ] ||
  e2e_fail "-6 without a terminal: '$err'"
rm -rf "$E2E_DIR/empty/calc"

e2e_start "$sim" -6 --calc "$E2E_DIR/after"
e2e_wait_for "F10-Exit"
[ -d "$E2E_DIR/after/outbox" ] || e2e_fail "--calc after -6 did not make its directory"
[ ! -e "$E2E_DIR/work/virtual-ti92" ] || e2e_fail "--calc after -6 was not taken"
e2e_quit

# A relative --calc DIR stays the directory it named when a subdirectory is
# entered in the selector: a text sent from there is stored in it.
tmux kill-session -t "$E2E_SESSION" 2>/dev/null
mkdir -p "$E2E_DIR/work/notes"
printf 'Hi\r\n' >"$E2E_DIR/work/notes/hi.txt"
e2e_start "$sim" --calc calc -6
e2e_wait_for "F10-Exit"
e2e_keys F1
e2e_wait_for '*.TXT : Send TEXT file'
e2e_keys Enter
e2e_wait_for "[ENTER] to select a file"
# <PARENT>, calc, notes: into notes.
e2e_keys Down Down Enter
e2e_wait_for "hi       txt"
e2e_keys Down Enter
e2e_wait_for "Var name"
e2e_keys h i Enter
e2e_wait_file "$E2E_DIR/work/calc/hi.92T"
[ ! -e "$E2E_DIR/work/notes/calc" ] || e2e_fail "the calculator moved into notes/calc"
e2e_wait_for "hi       txt"
e2e_keys Escape
e2e_wait_for "F10-Exit"
e2e_quit
echo "PASS"

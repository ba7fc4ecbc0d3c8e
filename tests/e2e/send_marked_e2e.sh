#!/bin/sh
# Send four marked text files at once: F1, "text file", Space and Insert
# mark them, Enter sends them in list order, each under the name its file
# offers; the virtual TI-92 then holds all four and row 25 names them. The
# selector comes back with the bar where it was.
. "$(dirname "$0")/e2e_lib.sh"
sim="$1"
calc="$E2E_DIR/calc"

mkdir -p "$E2E_DIR/work"
for name in alpha beta gamma delta; do printf '%s\r\n' "$name" >"$E2E_DIR/work/$name.txt"; done

e2e_start "$sim" --calc "$calc" -6
e2e_wait_for "F10-Exit"
e2e_keys F1
e2e_wait_for '*.TXT : Send TEXT file'
e2e_keys Enter
e2e_wait_for "[ENTER] to select a file"
e2e_wait_for "gamma    txt"
# <PARENT>, then alpha, beta, delta, gamma: the bar onto alpha, four marks.
e2e_keys Down Space Space IC Space
e2e_wait_for "4 files marked: 27 bytes"
e2e_keys Enter
# Each file's name box offers its own name; Enter takes it once the box of
# that file is up (a key typed early would stop the send before it). The
# box of the file before stays drawn while that file goes, so the wait is
# for the box's line holding this file's name.
for name in alpha beta delta gamma; do
  e2e_wait_for "Var name"
  e2e_wait_for "║$name "
  e2e_keys Enter
  e2e_wait_file "$calc/$name.92T"
done
e2e_wait_for "Sent 4 files: alpha.txt, beta.txt, delta.txt, gamma.txt"
e2e_wait_for "gamma    txt"
for name in alpha beta delta gamma; do
  od -An -v -tx1 "$calc/$name.92T" | tr -d ' \n' | grep -q "$(printf '%s' "$name" | od -An -tx1 | tr -d ' \n')0d2000e0" ||
    e2e_fail "$name.92T does not hold its text: $(od -An -tx1 "$calc/$name.92T")"
done
e2e_keys Escape
e2e_wait_for "F10-Exit"
e2e_quit
echo "PASS"

#!/bin/sh
# F4 opens the editor; F3 opens a text file, typing and F2 save it with a
# backup; a calculator from the Windows menu computes 12+3=; Alt+X goes back
# to the main screen, and the file and its backup are on disk.
. "$(dirname "$0")/e2e_lib.sh"
voskara="$1"

mkdir -p "$E2E_DIR/work"
printf 'first\r\n' >"$E2E_DIR/work/notes.TXT"
e2e_start "$voskara"
e2e_wait_for "F4-Editor"
e2e_keys F4
e2e_wait_for "F10 Menu"
e2e_wait_for "Windows"
e2e_keys F3
e2e_wait_for "Open file"
e2e_keys n o t e s Enter
e2e_wait_for "/notes.TXT"
e2e_wait_for "first"
e2e_keys h e l l o Space
e2e_wait_for "hello first"
e2e_keys F2
e2e_wait_gone "*1:7"
e2e_keys M-w
e2e_wait_for "Calculator"
e2e_keys l
e2e_wait_for " Calculator "
e2e_keys 1 2 + 3 =
e2e_wait_for " 15 "
e2e_keys M-x
e2e_wait_for "QUILLON : F1-Send"
[ "$(cat "$E2E_DIR/work/notes.TXT")" = "$(printf 'hello first\r\n')" ] || e2e_fail "notes.TXT holds: $(od -c "$E2E_DIR/work/notes.TXT")"
[ "$(cat "$E2E_DIR/work/notes.BAK")" = "$(printf 'first\r\n')" ] || e2e_fail "notes.BAK is not the old text"
e2e_keys F10
e2e_wait_for "ARE YOU SURE ?"
e2e_keys Enter
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "exit code $code, not 0"
e2e_terminal_sane
echo "PASS"

#!/bin/sh
# From the editor (F4): hello.txt opened, "TI " typed at its start, then File,
# "Send to TI-92…" and Enter on the name it offers. The virtual TI-92 then
# holds the edited text as a TEXT variable while hello.txt on disk is as it
# was; a key after the final line brings the editor back, and leaving it
# without saving leads to the main screen.
. "$(dirname "$0")/e2e_lib.sh"
sim="$1"
calc="$E2E_DIR/calc"

mkdir -p "$E2E_DIR/work"
printf 'Hello\r\n' >"$E2E_DIR/work/hello.txt"

e2e_start "$sim" --calc "$calc" -6
e2e_wait_for "F10-Exit"
e2e_keys F4
e2e_wait_for "F10 Menu"
e2e_keys F3
e2e_wait_for "Open file"
e2e_keys h e l l o . t x t Enter
e2e_wait_for "/hello.txt"
e2e_keys T I Space
e2e_wait_for "TI Hello"
e2e_keys M-f
e2e_wait_for "Send to TI-92"
e2e_keys t
e2e_wait_for "Var name"
e2e_screen | grep -qF "hello" || e2e_fail "the name box does not offer hello"
e2e_keys Enter

tries=100
while [ ! -s "$calc/hello.92T" ] && [ $tries -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
[ -s "$calc/hello.92T" ] || e2e_fail "the calculator holds no hello.92T: $(ls "$calc")"
# Sizes t + 5 and t + 1, the line start, "TI Hello" and CR blank, the end.
od -An -v -tx1 "$calc/hello.92T" | tr -d ' \n' | grep -q '000f000b2054492048656c6c6f0d2000e0' ||
  e2e_fail "hello.92T does not hold the edited text: $(od -An -tx1 "$calc/hello.92T")"
[ "$(cat "$E2E_DIR/work/hello.txt")" = "$(printf 'Hello\r\n')" ] || e2e_fail "hello.txt was written"

e2e_wait_for "Sent hello"
e2e_keys Space
e2e_wait_for "TI Hello"
e2e_wait_for "F10 Menu"
e2e_keys M-x
e2e_wait_for "Save?"
e2e_keys M-n
e2e_wait_for "F10-Exit"
e2e_quit
echo "PASS"

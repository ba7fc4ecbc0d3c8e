#!/bin/sh
# Util as a user drives it: change into a subdirectory, choose COM2 Graph
# Link, save; the file lands in the new directory, and a later start from
# there reads it back, the port and the calculator (Automatic, as a fresh
# start has it). On the way: the bottom row's hint for the item under
# the bar, the port box gone whole once it closes, and the line that says
# what was saved.
. "$(dirname "$0")/e2e_lib.sh"
voskara="$1"
mkdir -p "$E2E_DIR/work/sub"

e2e_start "$voskara"
e2e_wait_for "F10-Exit"
e2e_keys F5
e2e_wait_for "O P T I O N"
e2e_wait_for "The directory where files are listed, received and written"
e2e_keys Enter
e2e_wait_for "NEW PATH :"
e2e_keys -l "nowhere"
e2e_keys Enter
e2e_wait_for "NEW PATH :"
e2e_keys -l "sub"
e2e_keys Enter
e2e_wait_for "O P T I O N"
e2e_keys Down
e2e_keys Enter
e2e_wait_for "Choose your configuration:(1)"
e2e_keys 7
e2e_wait_for "O P T I O N"
e2e_wait_gone "COM4 ="
e2e_keys Down
e2e_keys Down
e2e_keys Down
e2e_wait_for "Keeps the port and the calculator in quill.cfg"
e2e_keys Enter
e2e_wait_for "Saved quill.cfg: COM2 Graph Link, Automatic"
e2e_keys Escape
e2e_wait_gone "O P T I O N"
e2e_keys F10
e2e_wait_for "ARE YOU SURE ?"
e2e_keys Enter
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "no clean exit"
[ -e "$E2E_DIR/work/quill.cfg" ] && e2e_fail "saved into the old directory"
# A fresh start is Automatic, which is kept as a third byte 0.
[ "$(od -An -tx1 "$E2E_DIR/work/sub/quill.cfg" | tr -d ' ')" = "000700" ] || e2e_fail "sub/quill.cfg is not 00 07 00"

# Started from the subdirectory, the program reads the saved port.
rm -f "$E2E_DIR/exit-code" "$E2E_DIR/stty-after" "$E2E_DIR/pid"
tmux kill-session -t "$E2E_SESSION"
E2E_SESSION="$E2E_SESSION-again"
mv "$E2E_DIR/work" "$E2E_DIR/old" && mv "$E2E_DIR/old/sub" "$E2E_DIR/work"
e2e_start "$voskara"
e2e_wait_for "F10-Exit"
e2e_keys F5
e2e_wait_for "O P T I O N"
e2e_keys Down
e2e_keys Enter
e2e_wait_for "Choose your configuration:(7)"
e2e_keys Escape
e2e_wait_for "O P T I O N"
e2e_keys Down
e2e_keys Down
e2e_keys Enter
e2e_wait_for "Choose your calculator:(A)"
e2e_keys Escape
e2e_wait_for "O P T I O N"
e2e_keys Escape
e2e_wait_gone "O P T I O N"
e2e_keys F10
e2e_wait_for "ARE YOU SURE ?"
e2e_keys Enter
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "no clean exit"
echo "PASS"

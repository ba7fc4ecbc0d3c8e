#!/bin/sh
# A terminal made too small shows a message instead of a broken screen and
# gets the whole screen back once it is large enough; a failed file
# operation gives the terminal back, then prints the report on its own line
# and ends with the error code.
. "$(dirname "$0")/e2e_lib.sh"
voskara="$1"

e2e_start "$voskara"
e2e_wait_for "F10-Exit"
tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_wait_for "This terminal is 60x20"
tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "F10-Exit"
e2e_wait_gone "This terminal is"
e2e_keys F10
e2e_wait_for "ARE YOU SURE ?"
e2e_keys Enter
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "no clean exit after the resizes"

# "quill.cfg" is a directory: the start takes the defaults, saving fails.
rm -f "$E2E_DIR/exit-code" "$E2E_DIR/stty-after" "$E2E_DIR/pid"
tmux kill-session -t "$E2E_SESSION"
E2E_SESSION="$E2E_SESSION-error"
mkdir -p "$E2E_DIR/work/quill.cfg"
e2e_start "$voskara"
e2e_wait_for "F10-Exit"
e2e_keys F5
e2e_wait_for "O P T I O N"
e2e_keys Down
e2e_keys Down
e2e_keys Down
e2e_keys Enter
code=$(e2e_wait_exit)
[ "$code" = 21 ] || e2e_fail "exit code $code, not 21 (EISDIR)"
e2e_screen | grep -qx "Runtime error 021 at quill.cfg\." || e2e_fail "no report on a line of its own"
e2e_terminal_sane
echo "PASS"

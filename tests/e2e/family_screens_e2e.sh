#!/bin/sh
# The full-screen program against a newer model: voskara on COM1's Graph
# Link (-6), COM1 a pseudo-terminal on which voskara-sim --serve --model M
# runs that calculator alone. The model is chosen in Util (its key, or A for
# Automatic, which the probe then finds), then a variable is sent, the list
# read and the variable fetched back, the screen captured at the model's
# size, and the calculator's own send received; every line names the model.
. "$(dirname "$0")/e2e_lib.sh"
voskara="$1"
sim="$2"
png_screen="$3"
model="$4"
key="$5"
case "$model" in
  89) name="TI-89" ext=".89" width=160 height=100 ;;
  92p) name="TI-92 Plus" ext=".9X" width=240 height=128 ;;
  v200) name="Voyage 200" ext=".V2" width=240 height=128 ;;
  *) e2e_fail "no model $model" ;;
esac
calc="$E2E_DIR/calc"
work="$E2E_DIR/work"
example="$(dirname "$0")/../../doc/examples/hello.92T"
e2e_need_ttys0

# The same variable in two files of any models: all after the signature,
# the folder and the comment (58 bytes) is the same.
same_variable() {
  [ -f "$1" ] && [ -f "$2" ] && [ "$(tail -c +59 "$1" | od -An -tx1)" = "$(tail -c +59 "$2" | od -An -tx1)" ]
}

mkdir -p "$calc" "$work"
cp "$example" "$work/"
{ printf 'P4\n%s %s\n' "$width" "$height"; head -c $((width / 8 * height)) /dev/urandom; } >"$calc/screen.pbm"
e2e_serve "$sim" --calc "$calc" --model "$model"

e2e_start "$voskara" -6
e2e_wait_for "F10-Exit"

# A port switch reads no quill.cfg: the TI-92, until Util chooses.
e2e_keys F5
e2e_wait_for "O P T I O N"
e2e_keys Down Down
e2e_wait_for "The calculator on the cable"
e2e_keys Enter
e2e_wait_for "Choose your calculator:(1)"
e2e_keys "$key"
e2e_wait_gone "Choose your calculator"
e2e_keys Down Down Enter
e2e_wait_for "Choose your calculator:($key)"
e2e_keys Escape
e2e_wait_gone "Choose your calculator"
e2e_keys Escape
e2e_wait_gone "O P T I O N"

# A TI-92 variable file sent: the calculator stores it as its own model's.
e2e_keys F1
e2e_wait_for "Send individual variable"
e2e_keys Down Down Enter
e2e_wait_for "hello"
e2e_keys Down Enter
e2e_wait_for "to the $name" 10
e2e_wait_file "$calc/hello${ext}T"
same_variable "$work/hello.92T" "$calc/hello${ext}T" || e2e_fail "the calculator's hello${ext}T is not the variable sent"
e2e_keys Escape
e2e_wait_for "F10-Exit"

# Its list, and the variable fetched back as a file of the model.
e2e_keys F2
e2e_wait_for "List  : variables on the"
e2e_keys Down Down Down Down Enter
e2e_wait_for "Variables on the $name" 10
e2e_wait_for "hello"
e2e_keys Down Enter
e2e_wait_for "Received 1 variable from the $name" 10
same_variable "$work/hello${ext}T" "$calc/hello${ext}T" || e2e_fail "the fetched hello${ext}T differs from the calculator's"
e2e_keys Escape
e2e_wait_for "F10-Exit"

# Its screen, at the size the model shows.
e2e_keys F2
e2e_wait_for "Screen : "
e2e_keys Down Down Down Enter
e2e_wait_for "Saved SCREEN01.png from the $name (${width}x${height})" 10
"$png_screen" "$work/SCREEN01.png" | cmp -s - "$calc/screen.pbm" || e2e_fail "SCREEN01.png is not the calculator's screen.pbm"
e2e_keys Space
e2e_wait_for "F10-Exit"

# The calculator's own send, to a receive that names it while it waits.
rm "$work/hello${ext}T"
e2e_keys F2
e2e_wait_for "to Individual Files"
e2e_keys Enter
e2e_wait_for "Waiting for the $name on COM1"
mkdir -p "$calc/outbox"
cp "$example" "$calc/outbox/"
e2e_wait_for "Received 1 variable from the $name: hello${ext}T" 10
same_variable "$work/hello${ext}T" "$example" || e2e_fail "the received hello${ext}T is not the outbox's"
e2e_keys Space
e2e_wait_for "F10-Exit"
e2e_quit
echo "PASS"

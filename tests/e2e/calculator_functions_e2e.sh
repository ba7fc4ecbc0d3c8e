#!/bin/sh
# voskara on COM1's Graph Link (-6), COM1 being a pseudo-terminal on which
# voskara-sim --serve runs the virtual TI-92 alone: a text sent, then the
# calculator's variable list and one variable got from it, its screen, its
# memory backed up and restored, and its outbox received.
. "$(dirname "$0")/e2e_lib.sh"
voskara="$1"
sim="$2"
calc="$E2E_DIR/calc"
work="$E2E_DIR/work"
e2e_need_ttys0

mkdir -p "$calc" "$work"
printf 'Hello\nTI\n' >"$work/hello.txt"
e2e_serve "$sim" --calc "$calc"

e2e_start "$voskara" -6
e2e_wait_for "F10-Exit"

# A text for the calculator to hold.
e2e_send_text "$calc/hello.92T" h e l l o

# Its variable list, and the variable got back with nobody at its keys.
e2e_keys F2
e2e_wait_for "List  : variables on the TI-92"
e2e_keys Down Down Down Down Enter
e2e_wait_for "Variables on the TI-92" 10
e2e_wait_for "hello     T"
e2e_keys Down Enter
e2e_wait_for "Received 1 variable: hello.92T" 10
# The header comment is each writer's own; the rest is the same variable.
cmp -s -i 58 "$work/hello.92T" "$calc/hello.92T" || e2e_fail "the fetched hello.92T differs from the calculator's"
e2e_keys Escape
e2e_wait_for "F10-Exit"

# Its screen.
e2e_keys F2
e2e_wait_for "Screen : TI-92 screen to .png"
e2e_keys Down Down Down Enter
e2e_wait_for "Saved SCREEN01.png" 10
[ -s "$work/SCREEN01.png" ] || e2e_fail "no SCREEN01.png"
e2e_keys Space
e2e_wait_for "F10-Exit"

# Its memory into mem.92B, and back.
e2e_keys F2
e2e_wait_for "receive BACKUP"
e2e_keys Down Down Enter
e2e_wait_for "Backup name"
e2e_keys m e m Enter
e2e_wait_for "Received the backup mem.92B" 10
[ -s "$work/mem.92B" ] || e2e_fail "no mem.92B"
e2e_keys Space
e2e_wait_for "F10-Exit"
e2e_keys F1
e2e_wait_for "Send BACKUP"
e2e_keys Up Up Enter
e2e_wait_for "mem      92B"
e2e_keys Down Enter
e2e_wait_for "The TI-92's memory will be replaced. (Y/N)"
e2e_keys y
e2e_wait_for "Restored mem.92B" 10
tries=100
while [ ! -s "$calc/memory.92B" ] && [ $tries -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
cmp -s "$work/mem.92B" "$calc/memory.92B" || e2e_fail "the calculator's memory.92B is not the backup restored"
e2e_keys Space
e2e_wait_for "mem      92B"
e2e_keys Escape
e2e_wait_for "F10-Exit"

# Its user's send: the outbox goes to a PC waiting in a receive. Offered
# while the PC is in its menus, it is taken back unread, and nothing of it
# is left on the line for the request that follows.
mkdir -p "$calc/outbox"
cp "$(dirname "$0")/../../doc/examples/hello.92T" "$calc/outbox/"
rm "$work/hello.92T"
sleep 1
e2e_keys F2
e2e_wait_for "to Individual Files"
e2e_keys Enter
e2e_wait_for "Received 1 variable: hello.92T" 10
cmp -s -i 58 "$work/hello.92T" "$calc/outbox/hello.92T" || e2e_fail "the received hello.92T is not the outbox's"
rm "$calc/outbox/hello.92T"
e2e_keys Space
e2e_wait_for "F10-Exit"
cp "$(dirname "$0")/../../doc/examples/hello.92T" "$calc/outbox/"
sleep 1
e2e_keys F2
e2e_wait_for "List  : variables on the TI-92"
e2e_keys Down Down Down Down Enter
e2e_wait_for "hello     T" 10
e2e_keys Escape
e2e_wait_for "F10-Exit"
e2e_quit
echo "PASS"

#!/bin/sh
# voskara --trace on COM1's Graph Link, COM1 being a pseudo-terminal served
# by voskara-sim --serve --trace: a text send leaves one timestamped line per
# packet in the program's trace, and the same packets in the calculator's;
# a FIFO or a device as the trace is refused before the screen starts.
. "$(dirname "$0")/e2e_lib.sh"
e2e_need_ttys0
calc="$E2E_DIR/calc"
mkdir -p "$calc" "$E2E_DIR/work"
printf 'Hi\n' >"$E2E_DIR/work/hello.txt"
printf 'from an earlier run\n' >"$E2E_DIR/pc.trace"
voskara="$1"
sim="$2"

# A trace that is no regular file is refused at once, before the screen
# starts: one line on standard error and exit status 1. A FIFO without a
# reader, one with a reader and a device are never even opened.
mkfifo "$E2E_DIR/lonely" "$E2E_DIR/read"
sleep 20 <>"$E2E_DIR/read" &
reader=$!
for target in "$E2E_DIR/lonely" "$E2E_DIR/read" /dev/full; do
  rm -f "$E2E_DIR/exit-code" "$E2E_DIR/stty-after"
  e2e_start "$voskara" --trace "$target" -6
  code=$(e2e_wait_exit 10)
  [ "$code" = 1 ] || e2e_fail "--trace $target: exit status $code, not 1"
  e2e_wait_for "voskara: cannot write $target: not a regular file"
  e2e_screen | grep -q "F10-Exit" && e2e_fail "--trace $target: the screen started"
  tmux kill-session -t "$E2E_SESSION"
done
kill $reader 2>/dev/null
rm -f "$E2E_DIR/exit-code" "$E2E_DIR/stty-after"

e2e_serve "$sim" --calc "$calc" --trace "$E2E_DIR/calc.trace"

e2e_start "$voskara" --trace "$E2E_DIR/pc.trace" -6
e2e_wait_for "F10-Exit"
e2e_send_text "$calc/hello.92T" h e l l o
e2e_quit

[ "$(head -n 1 "$E2E_DIR/pc.trace")" = "from an earlier run" ] || e2e_fail "the trace file was not appended to"
tail -n +2 "$E2E_DIR/pc.trace" >"$E2E_DIR/pc.lines"
grep -qvE '^[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} (PC->TI|TI->PC) ' "$E2E_DIR/pc.lines" &&
  e2e_fail "a trace line without its time and direction: $(cat "$E2E_DIR/pc.lines")"
cut -d' ' -f2- "$E2E_DIR/pc.lines" >"$E2E_DIR/pc.packets"
for want in 'PC->TI RDY' 'TI->PC ACK' 'PC->TI VAR size=11 type=0x0B name=hello' 'TI->PC CTS' \
            'PC->TI DATA length=15' 'PC->TI EOT'; do
  grep -qxF -- "$want" "$E2E_DIR/pc.packets" || e2e_fail "no \"$want\" in the trace: $(cat "$E2E_DIR/pc.packets")"
done
kill $E2E_SERVER 2>/dev/null
wait $E2E_SERVER 2>/dev/null
cut -d' ' -f2- "$E2E_DIR/calc.trace" >"$E2E_DIR/calc.packets"
cmp -s "$E2E_DIR/pc.packets" "$E2E_DIR/calc.packets" ||
  e2e_fail "the two ends saw different packets: $(diff "$E2E_DIR/pc.packets" "$E2E_DIR/calc.packets")"
echo "PASS"

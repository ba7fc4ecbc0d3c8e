#!/bin/sh
# voskara-sim --model M --serve: the virtual calculator alone on a
# pseudo-terminal answers as model M. A probe as the PC makes it: RDY with
# the newer models' id 0x08 (a TI-92 stays silent, then answers RDY with
# 0x09), then VER, whose DATA names the model in its byte 13.
. "$(dirname "$0")/e2e_lib.sh"
sim="$1"

probe() {
  python3 - "$E2E_DIR/link" "$@" <<'PY'
import os, select, sys, tty
link, newer_answer, ti92_answer, version = sys.argv[1], sys.argv[2].replace("none", ""), sys.argv[3], int(sys.argv[4])
fd = os.open(link, os.O_RDWR | os.O_NOCTTY)
tty.setraw(fd)

def read(count, wait):
    got = b""
    while len(got) < count and select.select([fd], [], [], wait)[0]:
        got += os.read(fd, count - len(got))
    return got

def ask(packet, count, wait=2.0):
    os.write(fd, bytes(packet))
    return read(count, wait).hex()

answer = ask([0x08, 0x68, 0, 0], 4, 0.5)
if answer != newer_answer: sys.exit("RDY 0x08: %r, not %r" % (answer, newer_answer))
answer = ask([0x09, 0x68, 0, 0], 4)
if answer != ti92_answer: sys.exit("RDY 0x09: %r, not %r" % (answer, ti92_answer))
if version:
    ack = ask([0x08, 0x2D, 0, 0], 4)
    reply = ask([0x08, 0x09, 0, 0], 4 + 4 + 16 + 2)
    if reply[:16] != ack + ack[:2] + "15" + "1000": sys.exit("VER: %r then %r" % (ack, reply))
    if int(reply[16 + 2 * 13:16 + 2 * 14], 16) != version: sys.exit("VER names %r" % reply)
    os.write(fd, bytes([0x08, 0x56, 0, 0]))
PY
}

# Model, its name (_ for a space), its answers to RDY 0x08 and RDY 0x09, its VER code.
for row in "92 TI-92 none 89560000 0" "92p TI-92_Plus 88560000 88560000 1" "v200 Voyage_200 88560000 88560000 8" \
           "89 TI-89 98560000 98560000 3" "89t TI-89_Titanium 98560000 98560000 9"; do
  set -- $row
  model=$1 name=$(echo "$2" | tr _ ' ') newer=$3 ti92=$4 version=$5
  mkdir -p "$E2E_DIR/calc-$model"
  e2e_serve "$sim" --calc "$E2E_DIR/calc-$model" --model "$model"
  grep -qF "voskara-sim: a $name on" "$E2E_DIR/serve.log" || e2e_fail "--model $model: $(cat "$E2E_DIR/serve.log")"
  probe "$newer" "$ti92" "$version" || e2e_fail "--model $model does not answer as the $name"
  kill "$E2E_SERVER"
  wait "$E2E_SERVER" 2>/dev/null
done

"$sim" --calc "$E2E_DIR/calc-x" --model 86 --serve "$E2E_DIR/link" >"$E2E_DIR/wrong.log" 2>&1 && e2e_fail "--model 86 was taken"
grep -qF "voskara-sim: --model 86: not 92, 92p, v200, 89 or 89t" "$E2E_DIR/wrong.log" || e2e_fail "$(cat "$E2E_DIR/wrong.log")"
[ -e "$E2E_DIR/calc-x" ] && e2e_fail "a wrong --model made the calculator's directory"
echo "PASS"

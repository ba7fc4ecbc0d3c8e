#!/bin/sh
# A terminal that goes away under the program (its window shut) ends it as a
# hang-up does; where hang-ups are ignored (nohup) it ends all the same, with
# status 1, rather than wait on a terminal that will never give another key.
# Argument: voskara.
. "$(dirname "$0")/e2e_lib.sh"
voskara="$1"

# The shell in between ignores the hang-up too, and outlives the pane to
# write the status down.
cat >"$E2E_DIR/nohup-run" <<SCRIPT
#!/bin/sh
trap '' HUP
"$voskara"
echo \$? >"$E2E_DIR/gone-code"
SCRIPT
chmod +x "$E2E_DIR/nohup-run"
e2e_start "$E2E_DIR/nohup-run"
e2e_wait_for "F10-Exit"
tmux kill-session -t "$E2E_SESSION"
tries=100
while [ ! -s "$E2E_DIR/gone-code" ] && [ $tries -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
if [ ! -s "$E2E_DIR/gone-code" ]; then
  pkill -P "$(cat "$E2E_DIR/pid")"  # ours, left waiting: end it
  echo "FAIL: the program did not end when its terminal went away"
  exit 1
fi
code=$(cat "$E2E_DIR/gone-code")
[ "$code" = 1 ] || { echo "FAIL: exit status $code, not 1"; exit 1; }
echo "PASS"

#!/bin/sh
# voskara itself on a Graph Link serial device (--device), the virtual TI-92
# at the far end of a pseudo-terminal: what it lists and gets is the
# calculator's, a TI-89 is found or chosen, and each fault ends with its
# status: a refusal, no device, a silent calculator, a damaged checksum,
# SIGTERM and SIGINT.
. "$(dirname "$0")/cli_lib.sh"
voskara="$1"
sim="$2"
cli_need_namespace
cli_make_calculator "$voskara"
calc="$CLI_WORK/calc"
alpha=$(cli_variable_size "$calc/alpha.92T")

cli_serve "$sim" --calc "$calc"
cli_run_masked "$voskara" -6 --device "$CLI_LINK" list
cli_expect 0
[ "$(cli_out | head -1)" = "$(printf 'main\talpha\tT\t%s' "$alpha")" ] || cli_fail "list"
cli_run_masked "$voskara" --device "$CLI_LINK" --port 6 get alpha
cli_expect 0
cmp -s "$CLI_WORK/alpha.92T" "$calc/alpha.92T" || cli_fail "alpha.92T is not the calculator's copy"
rm "$CLI_WORK/alpha.92T"
cli_stop_serving

# A TI-89 there: found by the probe, or chosen with --model; a send that
# its full memory refuses is status 3.
cli_serve "$sim" --calc "$calc" --model 89 --fault full
cli_run_masked "$voskara" -6 --device "$CLI_LINK" ready
cli_expect 0
[ "$(cli_out)" = "TI-89" ] || cli_fail "ready named $(cli_out)"
cli_run_masked "$voskara" -6 --device "$CLI_LINK" --model 89 get alpha
cli_expect 0
[ "$(cli_out)" = "alpha.89T" ] || cli_fail "get of the TI-89 named $(cli_out)"
cli_run_masked "$voskara" -6 --device "$CLI_LINK" send alpha.89T
cli_expect 3
cli_err | grep -q "^voskara: main.alpha: refused by the calculator: out of memory$" || cli_fail "refusal: $(cli_err)"
rm "$CLI_WORK/alpha.89T"
cli_stop_serving

# No device: the device box's words on standard error.
cli_run_masked "$voskara" -6 --device "$CLI_DIR/none" ready
cli_expect 2
cli_err | grep -q "^voskara: $CLI_DIR/none: No such file or directory" || cli_fail "no device: $(cli_err)"

# A calculator that is switched off: nobody answers within the time given.
cli_serve "$sim" --calc "$calc" --fault silent
cli_run_masked "$voskara" -6 --device "$CLI_LINK" --timeout 0.5 ready
cli_expect 2
cli_err | grep -q "^voskara: no calculator answered on COM1 (.*) within 0.5 s$" || cli_fail "silent: $(cli_err)"

# SIGTERM and SIGINT while a backup waits for ever: the status says which,
# and nothing is left behind.
for sig in TERM INT; do
  (cd "$CLI_WORK" && exec unshare -m "$CLI_DIR/masked" "$voskara" -6 --device "$CLI_LINK" --timeout 0 backup m.92B \
    </dev/null >"$CLI_DIR/out" 2>"$CLI_DIR/err") &
  pid=$!
  sleep 0.5
  kill -"$sig" "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$sig" = TERM ] && cli_expect 143
  [ "$sig" = INT ] && cli_expect 130
  [ -z "$(ls -A "$CLI_WORK" | grep -v '^calc$')" ] || cli_fail "SIG$sig left $(ls -A "$CLI_WORK")"
done
cli_stop_serving

# Data that arrives damaged is stored as it came, and said.
cli_serve "$sim" --calc "$calc" --fault checksums
cli_run_masked "$voskara" -6 --device "$CLI_LINK" get alpha
cli_expect 5
cli_err | grep -q "^voskara: main.alpha: arrived damaged (checksum); stored as it came in alpha.92T$" ||
  cli_fail "damage: $(cli_err)"
echo "PASS"

#!/bin/sh
# The command line as a script uses it, no terminal anywhere: --help and
# --version on standard output, convert there and back, and the statuses
# of a usage error and of a file it will not replace.
. "$(dirname "$0")/cli_lib.sh"
voskara="$1"

cli_run "$voskara" --help
cli_expect 0
cli_out | sed '/^$/q' >"$CLI_DIR/usage"
grep -q '^usage: voskara ' "$CLI_DIR/usage" && grep -q ' COMMAND \[ARGS...\]$' "$CLI_DIR/usage" || cli_fail "no usage line"
! grep -q '.\{80\}' "$CLI_DIR/usage" || cli_fail "a usage line of 80 columns or more"
cli_out | grep -q '^  143    cancelled by SIGTERM$' || cli_fail "no exit status table"
[ ! -s "$CLI_DIR/err" ] || cli_fail "--help wrote to standard error"
cli_run "$voskara" --version
cli_expect 0
[ "$(cli_out)" = "voskara (Quillon) 2.0" ] || cli_fail "version: $(cli_out)"

printf '\317\200r\302\262\nok\n' >"$CLI_WORK/pi.TXT"  # "πr²", "ok"
cli_run "$voskara" -6 convert pi.TXT
cli_expect 0
[ "$(cli_out)" = "pi.92T" ] || cli_fail "convert named $(cli_out)"
od -An -v -tx1 "$CLI_WORK/pi.92T" | tr -d ' \n' | grep -q '000e000a208c72b20d206f6b0d2000e0' ||
  cli_fail "pi.92T does not hold the converted text"
cli_run "$voskara" convert pi.92T back.txt
cli_expect 0
cmp -s "$CLI_WORK/pi.TXT" "$CLI_WORK/back.txt" || cli_fail "the text came back changed"

cli_run "$voskara" convert pi.TXT
cli_expect 4
[ "$(cli_err)" = "voskara: pi.92T exists; --force replaces it" ] || cli_fail "message: $(cli_err)"
[ ! -s "$CLI_DIR/out" ] || cli_fail "a name on standard output though nothing was written"
cli_run "$voskara" convert pi.TXT --force
cli_expect 0
[ "$(cli_out)" = "pi.92T" ] || cli_fail "convert --force named $(cli_out)"

cli_run "$voskara" convert
cli_expect 1
cli_err | grep -q "^voskara: convert takes INPUT \[OUTPUT\]$" || cli_fail "usage message"
cli_run "$voskara" convert missing.92T
cli_expect 4
cli_run "$voskara" --quiet convert
cli_expect 1
echo "PASS"

# Helpers for end-to-end runs of the command line: the program runs with
# standard input from /dev/null and its two outputs in files, as a script
# or cron runs it.
#
#   cli_run <program> [args...]   runs it in $CLI_WORK; its status in $status,
#                                 its output in $CLI_DIR/out and $CLI_DIR/err
#   cli_expect <status>           fails unless the last run ended with it
#   cli_fail <message>            fails the test, showing the last run's output
set -u
CLI_DIR="$(mktemp -d /tmp/quillon-cli-XXXXXX)"
CLI_WORK="$CLI_DIR/work"
mkdir -p "$CLI_WORK"
trap 'rm -rf "$CLI_DIR"' EXIT
status=0

cli_fail() {
  echo "FAIL: $*"
  echo "---- stdout ----"; cat "$CLI_DIR/out" 2>/dev/null
  echo "---- stderr ----"; cat "$CLI_DIR/err" 2>/dev/null
  exit 1
}

cli_run() {
  status=0
  (cd "$CLI_WORK" && "$@" </dev/null >"$CLI_DIR/out" 2>"$CLI_DIR/err") || status=$?
}

cli_expect() {
  [ "$status" = "$1" ] || cli_fail "exit status $status, not $1"
}

cli_out() { cat "$CLI_DIR/out"; }
cli_err() { cat "$CLI_DIR/err"; }

#!/bin/sh
# send and receive from voskara-sim's command line on the cable given: a
# file sent arrives intact, what the calculator sends is stored as its
# copies, a grouped receive converts to the same files, and the statuses of
# a missing file, a file it does not send, a backup without --restore, a
# calculator that refuses every variable, and SIGTERM while it waits.
. "$(dirname "$0")/cli_lib.sh"
sim="$1"
voskara="$2"
cable="$3"
cli_make_calculator "$voskara"
calc="--calc calc"
printf 'gamma\n' >"$CLI_WORK/g.txt"
(cd "$CLI_WORK" && "$voskara" convert g.txt --name gamma >/dev/null && rm g.txt) || cli_fail "no gamma.92T"

cli_run "$sim" $calc "$cable" send gamma.92T missing.92P
cli_expect 4
cli_err | grep -q "^sent gamma.92T$" || cli_fail "gamma.92T not sent: $(cli_err)"
cli_err | grep -q "^voskara-sim: missing.92P: No such file or directory$" || cli_fail "no missing file said"
mkdir "$CLI_WORK/back"
(cd "$CLI_WORK/back" && "$sim" --calc ../calc "$cable" get gamma >/dev/null 2>&1)
cmp -s "$CLI_WORK/gamma.92T" "$CLI_WORK/back/gamma.92T" || cli_fail "gamma did not arrive intact"
cli_run "$sim" $calc "$cable" send notes.doc
cli_expect 1

# A calculator whose memory is full refuses each variable, and each is said.
(cd "$CLI_WORK" && "$voskara" convert gamma.92T d.txt >/dev/null && "$voskara" convert d.txt --name delta >/dev/null &&
  rm d.txt) || cli_fail "no delta.92T"
cli_run "$sim" --calc "$CLI_DIR/full" --fault full "$cable" send gamma.92T delta.92T
cli_expect 3
for v in gamma delta; do
  cli_err | grep -q "^voskara-sim: main.$v: refused by the calculator: out of memory$" || cli_fail "$v: $(cli_err)"
done
[ -z "$(ls "$CLI_DIR/full" | grep -v "^outbox$")" ] || cli_fail "the full calculator stored $(ls "$CLI_DIR/full")"
rm "$CLI_WORK/delta.92T"
printf 'x' >"$CLI_WORK/all.92B"
cli_run "$sim" $calc "$cable" send all.92B
cli_expect 1

# The calculator's user sends its outbox.
cp "$CLI_WORK/calc/alpha.92T" "$CLI_WORK/calc/beta.92T" "$CLI_WORK/calc/outbox/"

cli_run "$sim" $calc "$cable" receive
cli_expect 0
[ "$(cli_out)" = "$(printf 'alpha.92T\nbeta.92T')" ] || cli_fail "receive named $(cli_out)"
for v in alpha beta; do cmp -s "$CLI_WORK/$v.92T" "$CLI_WORK/calc/$v.92T" || cli_fail "$v.92T is not the calculator's"; done
rm -f "$CLI_WORK"/alpha.92T "$CLI_WORK"/beta.92T
cli_run "$sim" $calc "$cable" receive --count 1
cli_expect 0
[ "$(cli_out)" = "alpha.92T" ] || cli_fail "receive --count 1 named $(cli_out)"
rm -f "$CLI_WORK"/alpha.92T "$CLI_WORK"/beta.92T
cli_run "$sim" $calc "$cable" receive --grouped both.92_
cli_expect 0
[ "$(cli_out)" = "both.92_" ] || cli_fail "receive --grouped named $(cli_out)"
cli_run "$voskara" convert both.92_
cli_expect 0
for v in alpha beta; do cmp -s "$CLI_WORK/$v.92T" "$CLI_WORK/calc/$v.92T" || cli_fail "$v.92T from the grouped file"; done
rm "$CLI_WORK"/alpha.92T "$CLI_WORK"/beta.92T "$CLI_WORK"/both.92_

# Nothing in the outbox: the receive waits until SIGTERM.
rm "$CLI_WORK"/calc/outbox/*
(cd "$CLI_WORK" && exec "$sim" --calc calc "$cable" receive </dev/null >"$CLI_DIR/out" 2>"$CLI_DIR/err") &
pid=$!
sleep 1
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
cli_expect 143
[ -z "$(ls -A "$CLI_WORK" | grep -v '^calc$\|^back$\|^gamma.92T$\|^all.92B$')" ] || cli_fail "SIGTERM left $(ls -A "$CLI_WORK")"
# --timeout 0 is no limit: against a calculator that never answers, the
# probe (Automatic) and a send to a chosen model are still waiting a while
# later, and SIGTERM ends them, never as "no answer within 0 s".
for words in "ready" "--model 92 send alpha.92T"; do
  cp "$CLI_WORK/calc/alpha.92T" "$CLI_WORK/alpha.92T"
  # shellcheck disable=SC2086
  (cd "$CLI_WORK" && exec "$sim" --calc calc --fault silent "$cable" --timeout 0 $words \
    </dev/null >"$CLI_DIR/out" 2>"$CLI_DIR/err") &
  pid=$!
  sleep 1.5
  kill -0 "$pid" 2>/dev/null || cli_fail "--timeout 0 $words ended before SIGTERM"
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  cli_expect 143
  cli_err | grep -q "cancelled by SIGTERM$" || cli_fail "--timeout 0 $words: $(cli_err)"
  ! cli_err | grep -q "within" || cli_fail "--timeout 0 $words: $(cli_err)"
  rm "$CLI_WORK/alpha.92T"
done
echo "PASS"

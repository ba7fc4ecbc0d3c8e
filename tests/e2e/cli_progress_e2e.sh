#!/bin/sh
# The progress of a send on a real terminal: standard error is a
# pseudo-terminal (script), standard output a file. The progress is one
# line written over in place (each update starts with a carriage return,
# no newline before the last line) and at most ten updates a second, where
# the send reports every 256 bytes; on a file it is one line per file.
. "$(dirname "$0")/cli_lib.sh"
sim="$1"
voskara="$2"
cable="$3"
command -v script >/dev/null 2>&1 || { echo "SKIP: no script(1) here"; exit 77; }
# A TEXT variable of about 60 KB.
i=0
while [ $i -lt 600 ]; do
  echo "line $i of a text long enough that its send takes more than one update of the progress"
  i=$((i + 1))
done >"$CLI_WORK/big.txt"
(cd "$CLI_WORK" && "$voskara" convert big.txt --name big >/dev/null) || cli_fail "no big.92T"

start=$(date +%s%N)
(cd "$CLI_WORK" && script -qfec "\"$sim\" --calc calc $cable send big.92T >out.txt </dev/null" "$CLI_DIR/typescript" \
  >/dev/null) || cli_fail "the send in a terminal ended with $?"
end=$(date +%s%N)
# What the program wrote: without script's own first and last lines.
tail -n +2 "$CLI_DIR/typescript" | grep -v '^Script done' | grep -v '^$' >"$CLI_DIR/terminal"
[ ! -s "$CLI_WORK/out.txt" ] || cli_fail "the send wrote $(cat "$CLI_WORK/out.txt") on standard output"
# One line: the only newline ends the last one (the terminal makes it CR LF).
[ "$(tr -cd '\n' <"$CLI_DIR/terminal" | wc -c)" = 1 ] || cli_fail "more than one line: $(od -c "$CLI_DIR/terminal" | head)"
tr '\r' '\n' <"$CLI_DIR/terminal" | sed 's/ *$//' | grep -v '^$' >"$CLI_DIR/updates"
[ "$(tail -1 "$CLI_DIR/updates")" = "sent big.92T" ] || cli_fail "last line: $(tail -1 "$CLI_DIR/updates")"
grep -q '^sending main.big  [0-9,]* / [0-9,]* bytes  [0-9]*%' "$CLI_DIR/updates" || cli_fail "no progress: $(cat "$CLI_DIR/updates")"
if grep -q "$(printf '\033')" "$CLI_DIR/terminal"; then cli_fail "an escape sequence in the progress"; fi
# At most ten a second, and one more for the start.
updates=$(grep -c '^sending' "$CLI_DIR/updates")
most=$(( (end - start) / 100000000 + 1 ))
[ "$updates" -le "$most" ] || cli_fail "$updates updates in $(( (end - start) / 1000000 )) ms"

# Not a terminal: the finished file only.
cli_run "$sim" --calc calc "$cable" send big.92T
cli_expect 0
[ "$(cli_err)" = "sent big.92T" ] || cli_fail "on a file: $(cli_err)"
echo "PASS"

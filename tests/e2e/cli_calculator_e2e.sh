#!/bin/sh
# Every request the PC makes of the calculator, from the command line of
# voskara-sim on the cable of the switch given: ready, list (plain and
# JSON), get, screen and backup, with what each writes compared with the
# calculator's own copy, and the status of a variable it does not have.
. "$(dirname "$0")/cli_lib.sh"
sim="$1"
voskara="$2"
png_screen="$3"
cable="$4"
cli_make_calculator "$voskara"
calc="--calc calc"
alpha=$(cli_variable_size "$CLI_WORK/calc/alpha.92T")
beta=$(cli_variable_size "$CLI_WORK/calc/beta.92T")

cli_run "$sim" $calc "$cable" ready
cli_expect 0
cli_err | grep -q "^A calculator answers on " || cli_fail "ready said: $(cli_err)"

cli_run "$sim" $calc "$cable" list
cli_expect 0
[ "$(cli_out)" = "$(printf 'main\talpha\tT\t%s\nmain\tbeta\tT\t%s' "$alpha" "$beta")" ] || cli_fail "list"
cli_run "$sim" $calc "$cable" list --json
cli_expect 0
[ "$(cli_out | sed -n 2p)" = "{\"folder\":\"main\",\"name\":\"beta\",\"type\":\"T\",\"size\":$beta}" ] ||
  cli_fail "list --json"

cli_run "$sim" $calc "$cable" --quiet get alpha 'main\beta'
cli_expect 0
[ "$(cli_out)" = "$(printf 'alpha.92T\nbeta.92T')" ] || cli_fail "get named other files"
[ ! -s "$CLI_DIR/err" ] || cli_fail "--quiet get said something"
for v in alpha beta; do
  cmp -s "$CLI_WORK/$v.92T" "$CLI_WORK/calc/$v.92T" || cli_fail "$v.92T is not the calculator's copy"
done
rm "$CLI_WORK/alpha.92T" "$CLI_WORK/beta.92T"
cli_run "$sim" $calc "$cable" get gamma alpha
cli_expect 3
cli_err | grep -q "^voskara-sim: gamma: the calculator has no such variable$" || cli_fail "no refusal named"
[ "$(cli_out)" = "alpha.92T" ] || cli_fail "the other variable was not got"

cli_run "$sim" $calc "$cable" screen
cli_expect 0
[ "$(cli_out)" = "SCREEN01.png" ] || cli_fail "screen named $(cli_out)"
"$png_screen" "$CLI_WORK/SCREEN01.png" | cmp -s - "$CLI_WORK/calc/screen.pbm" || cli_fail "the PNG is not the screen"
cli_run "$sim" $calc "$cable" screen --preview
cli_expect 0
[ "$(cli_out | head -1)" = "SCREEN02.png" ] && [ "$(cli_out | wc -l)" = 17 ] || cli_fail "no preview"

cli_run "$sim" $calc "$cable" backup mem.92B
cli_expect 0
[ "$(cli_out)" = "mem.92B" ] || cli_fail "backup named $(cli_out)"
head -c 8 "$CLI_WORK/mem.92B" | grep -q '\*\*TI92\*\*' || cli_fail "mem.92B is no TI-92 file"
if [ -e "$CLI_WORK/calc/memory.92B" ]; then
  cmp -s "$CLI_WORK/mem.92B" "$CLI_WORK/calc/memory.92B" || cli_fail "the backup is not the calculator's memory"
fi
echo "PASS"

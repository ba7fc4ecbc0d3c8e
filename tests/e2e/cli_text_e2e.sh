#!/bin/sh
# send of texts from voskara-sim's command line on the cable and model
# given, as a script runs it: a PC text and an HP-48 text arrive as the
# TEXT variables convert makes of them, in the folder a newer model is
# given; a bad name and a missing text end with their statuses and leave
# the calculator as it was.
. "$(dirname "$0")/cli_lib.sh"
sim="$1"
voskara="$2"
cable="$3"
model="$4"
cli_model_facts "$model"
mkdir -p "$CLI_WORK/calc" "$CLI_WORK/made"
calc="--calc calc --model $model"
printf 'first line\nsecond \303\251t\303\251\n' >"$CLI_WORK/notes.txt"
printf '%%%%HP: T(3);\r\n\"\214\"\r\n' >"$CLI_WORK/prog.48"

cli_run "$sim" $calc "$cable" send notes.txt --name notes
cli_expect 0
[ -z "$(cli_out)" ] || cli_fail "send wrote on standard output: $(cli_out)"
cli_err | grep -qx "sent notes.txt$model_to" || cli_fail "no line for notes.txt"
(cd "$CLI_WORK/made" && "$voskara" convert ../notes.txt --name notes >/dev/null) || cli_fail "convert made no notes.92T"
cli_same_variable "$CLI_WORK/calc/notes${model_ext}T" "$CLI_WORK/made/notes.92T" || cli_fail "notes did not arrive intact: $(ls "$CLI_WORK/calc")"

cli_run "$sim" $calc "$cable" send prog.48
cli_expect 0
[ -f "$CLI_WORK/calc/prog${model_ext}T" ] || cli_fail "prog.48 did not arrive: $(ls "$CLI_WORK/calc")"

# A folder for a newer model; the TI-92's text goes to its current folder.
if [ "$model" = 92 ]; then
  cli_run "$sim" $calc "$cable" send notes.txt --name 'work\notes'
  cli_expect 1
  cli_err | grep -q 'is no TI-92 variable name' || cli_fail "no bad name said"
else
  cli_run "$sim" $calc "$cable" send notes.txt --name 'work\notes'
  cli_expect 0
  cli_same_variable "$CLI_WORK/calc/work.notes${model_ext}T" "$CLI_WORK/made/notes.92T" ||
    cli_fail "work\\notes did not arrive intact: $(ls "$CLI_WORK/calc")"
fi

before="$(ls "$CLI_WORK/calc")"
cli_run "$sim" $calc "$cable" send notes.txt --name 1notes
cli_expect 1
cli_err | grep -q '"1notes" is no .* variable name (Begin with a letter)' || cli_fail "no bad name said"
cli_run "$sim" $calc "$cable" send missing.txt
cli_expect 4
[ "$(ls "$CLI_WORK/calc")" = "$before" ] || cli_fail "the calculator changed: $(ls "$CLI_WORK/calc")"
echo "PASS"

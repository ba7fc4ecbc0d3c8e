#!/bin/sh
# Every exchange the PC starts with the calculator, from the command line of
# voskara-sim on the cable of the switch given, the calculator the model
# given (default 92), found by the probe: ready, list (plain and JSON),
# send, get, screen and backup, with what each writes compared with the
# calculator's own copy, and the status of a variable it does not have.
. "$(dirname "$0")/cli_lib.sh"
sim="$1"
voskara="$2"
png_screen="$3"
cable="$4"
model="${5:-92}"
cli_model_facts "$model"
cli_make_calculator "$voskara"
calc="--calc calc --model $model"
alpha=$(cli_variable_size "$CLI_WORK/calc/alpha.92T")
beta=$(cli_variable_size "$CLI_WORK/calc/beta.92T")

cli_run "$sim" $calc "$cable" ready
cli_expect 0
[ "$(cli_out)" = "$model_name" ] || cli_fail "ready named $(cli_out)"
cli_err | grep -q "^A $model_name answers on " || cli_fail "ready said: $(cli_err)"
# quill.cfg choosing the model: talked to without the probe, whatever the
# port given.
printf "\001\006$model_cfg" >"$CLI_WORK/quill.cfg"
cli_run "$sim" $calc --trace "$CLI_DIR/trace" "$cable" ready
cli_expect 0
[ "$(cli_out)" = "$model_name" ] || cli_fail "ready with quill.cfg named $(cli_out)"
[ "$(grep -c 'PC->TI' "$CLI_DIR/trace")" = 1 ] || cli_fail "quill.cfg's model was asked for: $(cat "$CLI_DIR/trace")"
rm "$CLI_WORK/quill.cfg"

cli_run "$sim" $calc "$cable" list
cli_expect 0
[ "$(cli_out)" = "$(printf 'main\talpha\tT\t%s\nmain\tbeta\tT\t%s' "$alpha" "$beta")" ] || cli_fail "list"
cli_run "$sim" $calc "$cable" list --json
cli_expect 0
[ "$(cli_out | sed -n 2p)" = "{\"folder\":\"main\",\"name\":\"beta\",\"type\":\"T\",\"size\":$beta}" ] ||
  cli_fail "list --json"

cli_run "$sim" $calc "$cable" --quiet get alpha 'main\beta'
cli_expect 0
[ "$(cli_out)" = "$(printf 'alpha%sT\nbeta%sT' "$model_ext" "$model_ext")" ] || cli_fail "get named other files"
[ ! -s "$CLI_DIR/err" ] || cli_fail "--quiet get said something"
for v in alpha beta; do
  cli_same_variable "$CLI_WORK/$v${model_ext}T" "$CLI_WORK/calc/$v.92T" || cli_fail "$v${model_ext}T is not the calculator's copy"
done
rm "$CLI_WORK/alpha${model_ext}T" "$CLI_WORK/beta${model_ext}T"
cli_run "$sim" $calc "$cable" get gamma alpha
cli_expect 3
cli_err | grep -q "^voskara-sim: gamma: the calculator has no such variable$" || cli_fail "no refusal named"
[ "$(cli_out)" = "alpha${model_ext}T" ] || cli_fail "the other variable was not got"
rm "$CLI_WORK/alpha${model_ext}T"

# A TI-92 file sent is stored as the model's; got back, it is the same.
printf 'gamma\n' >"$CLI_WORK/g.txt"
(cd "$CLI_WORK" && "$voskara" convert g.txt --name gamma >/dev/null && rm g.txt) || cli_fail "no gamma.92T"
cli_run "$sim" $calc "$cable" send gamma.92T
cli_expect 0
cli_err | grep -q "^sent gamma.92T$model_to$" || cli_fail "send said: $(cli_err)"
cli_same_variable "$CLI_WORK/calc/gamma${model_ext}T" "$CLI_WORK/gamma.92T" || cli_fail "gamma did not arrive intact"
rm "$CLI_WORK/gamma.92T"

if [ "$model" != 92 ]; then
  # A Flash application of more than one 64 KB block goes and is listed; an
  # operating system does not go.
  case "$model" in 89*) device='\230' ;; *) device='\210' ;; esac
  head -c 70000 /dev/urandom >"$CLI_DIR/app.bin"
  cli_make_flash "$CLI_WORK/tool${model_ext}K" tool "$device" '\044' "$CLI_DIR/app.bin"
  cli_make_flash "$CLI_WORK/os${model_ext}U" os "$device" '\043' "$CLI_DIR/app.bin"
  cli_run "$sim" $calc "$cable" send "tool${model_ext}K" "os${model_ext}U"
  cli_expect 1
  cli_err | grep -q "^sent tool${model_ext}K (70,000 bytes)$model_to$" || cli_fail "Flash send said: $(cli_err)"
  cli_err | grep -q "^voskara-sim: os${model_ext}U: an operating system; Quillon does not send operating systems$" ||
    cli_fail "no OS refusal: $(cli_err)"
  cmp -s "$CLI_WORK/calc/tool${model_ext}K" "$CLI_WORK/tool${model_ext}K" || cli_fail "the application did not arrive intact"
  [ ! -e "$CLI_WORK/calc/os${model_ext}U" ] || cli_fail "the operating system went"
  cli_run "$sim" $calc "$cable" list
  cli_out | grep -q "^main	tool	K	70000$" || cli_fail "the application is not listed: $(cli_out)"
  rm "$CLI_WORK/tool${model_ext}K" "$CLI_WORK/os${model_ext}U" "$CLI_WORK/calc/tool${model_ext}K"
fi

# What the calculator's user sends is stored in the files of its model: as
# its packets' id tells it, which the Voyage 200 shares with the 92 Plus,
# and as quill.cfg chooses it.
cp "$CLI_WORK/calc/alpha.92T" "$CLI_WORK/calc/outbox/"
for cfg in no yes; do
  ext="$model_ext"
  if [ $cfg = yes ]; then
    printf "\001\006$model_cfg" >"$CLI_WORK/quill.cfg"
  elif [ "$model" = v200 ]; then
    ext=".9X"
  fi
  cli_run "$sim" $calc "$cable" receive
  cli_expect 0
  [ "$(cli_out)" = "alpha${ext}T" ] || cli_fail "receive (quill.cfg: $cfg) named $(cli_out)"
  cli_same_variable "$CLI_WORK/alpha${ext}T" "$CLI_WORK/calc/alpha.92T" || cli_fail "the received alpha is not the calculator's"
  head -c 8 "$CLI_WORK/alpha${ext}T" | grep -q "^$model_signature" || cli_fail "alpha${ext}T has no signature of the model"
  rm -f "$CLI_WORK/alpha${ext}T" "$CLI_WORK/quill.cfg"
done
rm "$CLI_WORK/calc/outbox/alpha.92T"

cli_run "$sim" $calc "$cable" screen
cli_expect 0
[ "$(cli_out)" = "SCREEN01.png" ] || cli_fail "screen named $(cli_out)"
cli_visible_screen "$CLI_WORK/calc/screen.pbm" >"$CLI_DIR/visible.pbm"
"$png_screen" "$CLI_WORK/SCREEN01.png" | cmp -s - "$CLI_DIR/visible.pbm" || cli_fail "the PNG is not the screen"
cli_run "$sim" $calc "$cable" screen --preview
cli_expect 0
# The name, then a braille row for each 8 rows of the model's screen.
preview_lines=$((1 + (model_height / 2 + 3) / 4))
[ "$(cli_out | head -1)" = "SCREEN02.png" ] && [ "$(cli_out | wc -l)" = "$preview_lines" ] || cli_fail "no preview"

cli_run "$sim" $calc "$cable" backup mem.92B
cli_expect 0
if [ "$model" = 92 ]; then
  [ "$(cli_out)" = "mem.92B" ] || cli_fail "backup named $(cli_out)"
  head -c 8 "$CLI_WORK/mem.92B" | grep -q '\*\*TI92\*\*' || cli_fail "mem.92B is no TI-92 file"
  if [ -e "$CLI_WORK/calc/memory.92B" ]; then
    cmp -s "$CLI_WORK/mem.92B" "$CLI_WORK/calc/memory.92B" || cli_fail "the backup is not the calculator's memory"
  fi
else
  # No memory image: every variable in one group of the model.
  [ "$(cli_out)" = "mem${model_ext}G" ] || cli_fail "backup named $(cli_out)"
  cli_err | grep -q "^The $model_name has no memory image; its 3 variables are in mem${model_ext}G$" ||
    cli_fail "backup said: $(cli_err)"
  # Restored by sending the group to an empty calculator of the model.
  cli_run "$sim" --calc empty --model "$model" "$cable" send "mem${model_ext}G"
  cli_expect 0
  for v in alpha.92T beta.92T "gamma${model_ext}T"; do
    cli_same_variable "$CLI_WORK/empty/${v%.*}${model_ext}T" "$CLI_WORK/calc/$v" ||
      cli_fail "$v in the backup is not the calculator's"
  done
fi
echo "PASS"

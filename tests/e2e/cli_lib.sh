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

# The real program never meets this machine's serial and parallel devices:
# it runs in a private mount namespace where they are /dev/null.
cli_masked_script() {
  cat >"$CLI_DIR/masked" <<'SCRIPT'
#!/bin/sh
for d in /dev/ttyS* /dev/ttyUSB* /dev/ttyACM* /dev/parport*; do
  [ -e "$d" ] && mount --bind /dev/null "$d"
done
exec "$@"
SCRIPT
  chmod +x "$CLI_DIR/masked"
}

#   cli_need_namespace            skips the test without a private mount namespace
#   cli_run_masked <program> ...  cli_run, in that namespace
#   cli_serve <voskara-sim> ...   the virtual TI-92 alone on a pseudo-terminal;
#                                 its path in $CLI_LINK
cli_need_namespace() {
  if ! unshare -m true 2>/dev/null; then
    echo "SKIP: no private mount namespace here (unshare -m is not permitted)"
    exit 77
  fi
  cli_masked_script
}

cli_run_masked() { cli_run unshare -m "$CLI_DIR/masked" "$@"; }

cli_serve() {
  sim="$1"
  shift
  rm -f "$CLI_DIR/link"
  "$sim" "$@" --serve "$CLI_DIR/link" >"$CLI_DIR/serve.log" 2>&1 &
  CLI_SERVER=$!
  trap 'kill $CLI_SERVER 2>/dev/null; rm -rf "$CLI_DIR"' EXIT
  tries=100
  while [ ! -L "$CLI_DIR/link" ] && [ $tries -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
  [ -L "$CLI_DIR/link" ] || cli_fail "voskara-sim --serve made no link: $(cat "$CLI_DIR/serve.log")"
  CLI_LINK="$CLI_DIR/link"
}

cli_stop_serving() {
  kill "$CLI_SERVER" 2>/dev/null
  wait "$CLI_SERVER" 2>/dev/null
}

# A calculator directory for voskara-sim in $CLI_WORK/calc: the TEXT
# variables alpha and beta (made by convert), a screen and no outbox.
cli_make_calculator() {
  voskara="$1"
  mkdir -p "$CLI_WORK/calc"
  printf 'hello\nworld\n' >"$CLI_WORK/a.txt"
  printf 'x' >"$CLI_WORK/b.txt"
  (cd "$CLI_WORK/calc" && "$voskara" convert ../a.txt --name alpha >/dev/null &&
    "$voskara" convert ../b.txt --name beta >/dev/null) || cli_fail "convert could not make the variables"
  rm "$CLI_WORK/a.txt" "$CLI_WORK/b.txt"
  { printf 'P4\n240 128\n'; head -c 3840 /dev/urandom; } >"$CLI_WORK/calc/screen.pbm"
}

# The size the calculator gives a variable of the file: all but its header
# and the block's 4 leading bytes and checksum.
cli_variable_size() { echo $(( $(wc -c <"$1") - 88 )); }

# What the tests need to know of the model of voskara-sim's --model M: its
# name ($model_name), the extension its files start with ($model_ext), what
# a send's line adds after a send to it ($model_to), its visible screen
# ($model_width x $model_height), the byte quill.cfg keeps for it after the
# port ($model_cfg, none for the TI-92), its files' signature as a grep
# pattern ($model_signature).
cli_model_facts() {
  model_width=240 model_height=128 model_to=""
  case "$1" in
    92) model_name="TI-92" model_ext=".92" model_cfg="" model_signature='\*\*TI92\*\*' ;;
    92p) model_name="TI-92 Plus" model_ext=".9X" model_cfg='\002' model_signature='\*\*TI92P\*' ;;
    v200) model_name="Voyage 200" model_ext=".V2" model_cfg='\003' model_signature='\*\*TI92P\*' ;;
    89) model_name="TI-89" model_ext=".89" model_cfg='\004' model_signature='\*\*TI89\*\*'
      model_width=160 model_height=100 ;;
    89t) model_name="TI-89 Titanium" model_ext=".89" model_cfg='\005' model_signature='\*\*TI89\*\*'
      model_width=160 model_height=100 ;;
    *) cli_fail "no model $1" ;;
  esac
  [ "$1" = 92 ] || model_to=" to the $model_name"
}

# Two variable files of the same variable, whichever model's signature and
# whatever comment each has: all after the first 58 bytes (signature, 2
# bytes, folder, comment) is the same.
cli_same_variable() {
  [ -f "$1" ] && [ -f "$2" ] || return 1
  tail -c +59 "$1" >"$CLI_DIR/a.var" && tail -c +59 "$2" >"$CLI_DIR/b.var" && cmp -s "$CLI_DIR/a.var" "$CLI_DIR/b.var"
}

# The part of a 240x128 P4 screen the model shows, as a P4 of its size.
cli_visible_screen() {
  printf 'P4\n%s %s\n' "$model_width" "$model_height"
  row=0
  while [ $row -lt "$model_height" ]; do
    dd if="$1" bs=1 skip=$((11 + row * 30)) count=$((model_width / 8)) 2>/dev/null
    row=$((row + 1))
  done
}

# A Flash file of one part: cli_make_flash FILE NAME DEVICE TYPE DATA, the
# device (0x98 TI-89, 0x88 92 Plus) and data type (0x24 application, 0x23
# operating system) as octal escapes, DATA the file of its bytes.
cli_make_flash() {
  size=$(wc -c <"$5")
  name_length=$(printf '%s' "$2" | wc -c)
  {
    printf '**TIFL**\0\0\0\0\0\0\0\0'
    printf "\\$(printf '%03o' "$name_length")"
    printf '%s' "$2"
    head -c $((31 - name_length)) /dev/zero
    printf "$3$4"
    head -c 24 /dev/zero
    for shift in 0 8 16 24; do printf "\\$(printf '%03o' $(( (size >> shift) & 255 )))"; done
    cat "$5"
  } >"$1"
}

# Helpers for end-to-end runs of the program in tmux, as a user would.
#
# The program runs in a private mount namespace where the real serial and
# parallel devices are /dev/null: on these machines /dev/ttyS0 is the
# system's console, and F1/F2 reset COM1.
#
#   e2e_start <program> [args...]   starts it in a fresh 80x25 tmux session
#                                   (with E2E_TTYS0 set, that device is COM1)
#   e2e_keys <tmux keys...>         types keys
#   e2e_wait_for <text> [seconds]   waits until the screen shows the text
#   e2e_wait_gone <text> [seconds]  waits until it no longer does
#   e2e_screen                      prints the screen
#   e2e_wait_exit [seconds]         waits for the program's end, prints its exit code
#   e2e_pid                         the program's process id
#   e2e_fail <message>              fails the test
#   e2e_need_ttys0                  skips the test without a /dev/ttyS0
#   e2e_serve <voskara-sim> [opts]  the virtual TI-92 alone on a pseudo-terminal,
#                                   made COM1 (E2E_TTYS0) of the next e2e_start
#   e2e_send_text <calc file> <keys...>  from the main screen, sends the first
#                                   text file listed under the variable name typed
#   e2e_quit                        F10, Enter, and an exit code of 0
#   E2E_WORK_SIZE=32k e2e_start ... the work directory a small disk (see below)
# Exits 77 (skipped) when tmux or a private mount namespace is not available.

set -u
E2E_SESSION="quillon-e2e-$$"
E2E_DIR="$(mktemp -d /tmp/quillon-e2e-XXXXXX)"
E2E_SKIP=77

e2e_cleanup() {
  tmux kill-server 2>/dev/null
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

command -v tmux >/dev/null 2>&1 || { echo "SKIP: tmux is not installed"; exit $E2E_SKIP; }
# Each test has a tmux server of its own: on a shared one, the end of another
# test's last session can take the server down under this test.
tmux() { command tmux -L "$E2E_SESSION" "$@"; }
if ! unshare -m true 2>/dev/null; then
  echo "SKIP: no private mount namespace here (unshare -m is not permitted);"
  echo "      the program is never run against the real serial and parallel devices"
  exit $E2E_SKIP
fi

e2e_fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  e2e_screen
  exit 1
}

# With E2E_WORK_SIZE set (for example 32k), the work directory is a tmpfs of
# that size inside the program's namespace, holding what work held before;
# what it holds when the program has ended is copied to $E2E_DIR/work-after.
e2e_small_disk_script() {
  cat <<SCRIPT
mkdir -p "$E2E_DIR/original" "$E2E_DIR/work-after" && cp -a "$E2E_DIR/work/." "$E2E_DIR/original/" &&
  mount -t tmpfs -o size=$E2E_WORK_SIZE tmpfs "$E2E_DIR/work" && cp -a "$E2E_DIR/original/." "$E2E_DIR/work/" &&
  cd "$E2E_DIR/work" || exit 1
SCRIPT
}

e2e_small_disk_copy_out() {
  printf 'cp -a "%s/work/." "%s/work-after/"\n' "$E2E_DIR" "$E2E_DIR"
}

e2e_start() {
  # What an earlier run of the same test left would be read as this run's.
  rm -f "$E2E_DIR/exit-code" "$E2E_DIR/stty-after" "$E2E_DIR/pid"
  cat >"$E2E_DIR/run" <<SCRIPT
#!/bin/sh
for d in /dev/ttyS* /dev/ttyUSB* /dev/ttyACM* /dev/parport*; do
  [ -e "\$d" ] && mount --bind /dev/null "\$d"
done
[ -n "${E2E_TTYS0:-}" ] && mount --bind "${E2E_TTYS0:-}" /dev/ttyS0
cd "$E2E_DIR/work"
${E2E_WORK_SIZE:+$(e2e_small_disk_script)}
ulimit -c 0
sh -c 'echo \$\$ >"$E2E_DIR/pid"; exec "\$@"' program "\$@"
echo \$? >"$E2E_DIR/exit-code"
${E2E_WORK_SIZE:+$(e2e_small_disk_copy_out)}
stty -a >"$E2E_DIR/stty-after"
sleep 60
SCRIPT
  chmod +x "$E2E_DIR/run"
  mkdir -p "$E2E_DIR/work"
  tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    "TERM=xterm-256color unshare -m $E2E_DIR/run $*"
}

# The program's process id (it may run in several tests at once).
e2e_pid() {
  tries=100
  while [ ! -s "$E2E_DIR/pid" ] && [ $tries -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
  cat "$E2E_DIR/pid"
}

e2e_keys() { tmux send-keys -t "$E2E_SESSION" "$@"; }

e2e_screen() { tmux capture-pane -p -t "$E2E_SESSION" 2>/dev/null; }

# e2e_poll <want: shown|gone> <text> <seconds>
e2e_poll() {
  tries=$(( $3 * 20 ))
  while [ $tries -gt 0 ]; do
    if e2e_screen | grep -qF -- "$2"; then [ "$1" = shown ] && return 0
    else [ "$1" = gone ] && return 0; fi
    sleep 0.05
    tries=$((tries - 1))
  done
  e2e_fail "after $3 s the screen is not as wanted ($1): $2"
}
e2e_wait_for() { e2e_poll shown "$1" "${2:-5}"; }
e2e_wait_gone() { e2e_poll gone "$1" "${2:-5}"; }

e2e_wait_exit() {
  tries=$(( ${1:-5} * 20 ))
  while [ $tries -gt 0 ]; do
    if [ -s "$E2E_DIR/exit-code" ] && [ -s "$E2E_DIR/stty-after" ]; then
      cat "$E2E_DIR/exit-code"
      return 0
    fi
    sleep 0.05
    tries=$((tries - 1))
  done
  e2e_fail "the program did not end"
}

e2e_terminal_sane() {
  grep -qE '(^| )echo( |$)' "$E2E_DIR/stty-after" || e2e_fail "echo is off after the program"
  grep -qE '(^| )icanon( |$)' "$E2E_DIR/stty-after" || e2e_fail "icanon is off after the program"
  grep -qE '(^| )isig( |$)' "$E2E_DIR/stty-after" || e2e_fail "isig is off after the program"
}

# Skips the test where there is no /dev/ttyS0 for COM1 to be bound over.
e2e_need_ttys0() {
  [ -e /dev/ttyS0 ] || { echo "SKIP: no /dev/ttyS0 to stand a pseudo-terminal over"; exit $E2E_SKIP; }
}

e2e_serve() {
  sim="$1"
  shift
  "$sim" "$@" --serve "$E2E_DIR/link" >"$E2E_DIR/serve.log" 2>&1 &
  E2E_SERVER=$!
  trap 'kill $E2E_SERVER 2>/dev/null; e2e_cleanup' EXIT
  tries=100
  while [ ! -L "$E2E_DIR/link" ] && [ $tries -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
  [ -L "$E2E_DIR/link" ] || { cat "$E2E_DIR/serve.log"; echo "FAIL: voskara-sim --serve made no link"; exit 1; }
  E2E_TTYS0=$(readlink "$E2E_DIR/link")
}

# Waits up to 10 s for a file to be there and not empty.
e2e_wait_file() {
  tries=200
  while [ ! -s "$1" ] && [ $tries -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
  [ -s "$1" ] || e2e_fail "no $1"
}

e2e_send_text() {
  held="$1"
  shift
  e2e_keys F1
  e2e_wait_for '*.TXT : Send TEXT file'
  e2e_keys Enter
  e2e_wait_for "[ENTER] to select a file"
  e2e_keys Down Enter
  e2e_wait_for "Var name"
  e2e_keys "$@" Enter
  e2e_wait_file "$held"
  e2e_wait_for "[ENTER] to select a file"
  e2e_keys Escape
  e2e_wait_for "F10-Exit"
}

e2e_quit() {
  e2e_keys F10
  e2e_wait_for "ARE YOU SURE ?"
  e2e_keys Enter
  code=$(e2e_wait_exit)
  [ "$code" = 0 ] || e2e_fail "exit code $code, not 0"
}

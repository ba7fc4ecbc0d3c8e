#!/bin/sh
# The framework's demonstration program in tmux, driven with the key
# sequences a terminal really sends (F10, Ctrl+F5, Shift+F6, Alt+F3, Alt+X)
# and a mouse click, a trip to the command shell, then a second run of the
# application in the same process.
. "$(dirname "$0")/../e2e/e2e_lib.sh"

e2e_start env SHELL=/bin/sh "$1"
e2e_wait_for "F10 Menu"
e2e_wait_for "░░╔═[■]══════════════ Demo"

e2e_keys F10
e2e_wait_for "│  New window"
e2e_keys Escape
e2e_wait_gone "│  New window"

# Ctrl+F5, then the arrows move the window; Enter keeps the place.
e2e_keys C-F5 Right Right Right Enter
e2e_wait_for "░░░░░╔═[■]══════════════ Demo"

# A second window in front; Shift+F6 brings the first one back.
e2e_keys F10 Enter
e2e_wait_for "═ Window 1 ═"
e2e_screen | grep -F " Demo " | grep -qF "[■]" && e2e_fail "Demo should be inactive"
e2e_keys S-F6
e2e_wait_for "[■]══════════════ Demo"

# Alt+F3 closes it.
e2e_keys M-F3
e2e_wait_gone " Demo "

# Dragging the remaining window by its title: press, motion with the
# button held, release (SGR mouse reports).
e2e_wait_for "░░░░░╔═[■]════════════ Window 1"
e2e_keys -l "$(printf '\033[<0;20;4M')"
e2e_keys -l "$(printf '\033[<32;30;6M')"
e2e_keys -l "$(printf '\033[<0;30;6m')"
e2e_wait_for "░░░░░░░░░░░░░░░╔═[■]════════════ Window 1"

# Shift+arrows after Ctrl+F5 size it.
e2e_keys C-F5 S-Left S-Left S-Left S-Left Enter
e2e_wait_for "░╔═[■]══════════ Window 1 ══════════[↑]═╗░"

# A click on the Dialogs title (SGR mouse report, press and release).
e2e_keys -l "$(printf '\033[<0;11;1M')"
e2e_keys -l "$(printf '\033[<0;11;1m')"
e2e_wait_for "│  Ask..."
e2e_keys Enter
e2e_wait_for "═ Ask ═"
e2e_keys -l "hello"
e2e_keys Enter
e2e_wait_for "You typed: hello"
e2e_keys Enter
e2e_wait_gone "You typed: hello"

# The command shell: the message, the shell, and the screen back after exit.
e2e_keys F10
e2e_wait_for "│  DOS shell"
e2e_keys d
e2e_wait_for "EXIT to return..."
e2e_keys -l "exit"
e2e_keys Enter
e2e_wait_for "F10 Menu"

# Alt+X ends the application; R builds and runs it again.
e2e_keys M-x
e2e_wait_for "Run 1 ended."
e2e_keys r
e2e_wait_for "F10 Menu"
e2e_wait_for " Demo "
e2e_keys M-x
e2e_wait_for "Run 2 ended."
e2e_keys q
code=$(e2e_wait_exit 5)
[ "$code" = 0 ] || e2e_fail "exit code $code"
e2e_terminal_sane
echo "PASS"

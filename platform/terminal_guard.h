// The one place that gives the terminal back when the program ends in a way
// that skips the normal path: any signal whose default action ends the
// process (SIGTERM, SIGHUP, a fault, SIGUSR1, SIGALRM, a real-time signal
// ...), or exit() from anywhere. SIGXFSZ is ignored instead, so that a
// write over the file size limit fails with EFBIG. The terminal's settings are put back and the modes the
// program switched on are switched off; then the signal's previous handler
// runs (or its default action ends the program), so the exit status tells
// the truth. Before any of that, every file the safe write has made and not
// yet put in place is removed (unfinished_files.h).
#pragma once

#include <termios.h>

#include <string>

namespace platform {

// Installs the handlers of the fatal signals, SIGTSTP and exit() once, for
// the files alone when no terminal is armed (GuardTerminal does this too).
void GuardFatalSignals();

// Arms the guard for the terminal: `original` are the settings to give back
// to `settingsFd`, `leave` the bytes written to `outputFd` that switch the
// program's modes off.
void GuardTerminal(int settingsFd, int outputFd, const termios& original, const std::string& leave);

// While the guard is armed, a stop from outside (SIGTSTP; the program's own
// keys never send it) gives the terminal back before the program stops, and
// the continue takes it again in `programSettings` and writes one byte to
// `redrawFd`, so that the screen is drawn anew.
void ResumeTerminalAfterStop(const termios& programSettings, int redrawFd);

// The normal way out has given the terminal back: the guard stands down.
void ReleaseTerminalGuard();

// Gives the terminal back now if the guard is armed, at most once. Safe in
// a signal handler.
void RestoreGuardedTerminal();

}  // namespace platform

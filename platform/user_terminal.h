// The terminal the user sits at, as the code below the console sees it: a
// link wait sleeps on its keyboard and pauses through it, a program run from
// here gives it back for a while. The console is one from its construction
// to its end (CurrentScope); without one (the command line, most tests)
// there is none, and those callers sleep and poll without it.
#pragma once

#include "platform/current_scope.h"

namespace platform {

class UserTerminal : public CurrentScope<UserTerminal> {
 public:
  // Whether a key waits to be read; it stays in the keyboard buffer.
  virtual bool KeyWaiting() = 0;
  // The descriptor a key makes readable (-1: none, asking costs no call).
  virtual int keyboardFd() = 0;
  // A pause of `ms`, with the screen brought up to date first.
  virtual void DelayMs(int ms) = 0;
  // Gives the terminal back to the system, and takes it again.
  virtual void SuspendTerminal() = 0;
  virtual void ResumeTerminal() = 0;

 protected:
  UserTerminal() = default;
  ~UserTerminal() = default;
};

// The installed one, or nullptr.
inline UserTerminal* InstalledUserTerminal() { return UserTerminal::Newest(); }

}  // namespace platform

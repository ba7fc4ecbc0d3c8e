// A terminal backend presents the screen model and delivers input events.
// The ncursesw backend drives real terminals; the headless one serves tests.
#pragma once

#include <cstdint>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"

namespace platform {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Size of the terminal in cells.
  virtual int columns() const = 0;
  virtual int rows() const = 0;

  // Shows the screen model; writes only what changed since the last call.
  virtual void Present(const Screen& screen) = 0;

  // Waits at most timeoutMs for input (0: do not wait, negative: no limit)
  // and appends the decoded events. Returns whether any were appended.
  virtual bool ReadEvents(std::vector<InputEvent>& out, int timeoutMs) = 0;

  // A descriptor that becomes readable when input arrives, or -1.
  virtual int inputFd() const = 0;

  // Waits the given time (the headless backend only counts it).
  virtual void Delay(int ms) = 0;

  // A steady tone of the given frequency; 0 switches it off.
  virtual void Tone(int hertz) = 0;

  // Gives the terminal back in its normal mode (for a child program or the
  // end of the run), and takes it again, redrawing everything.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;

  // Mouse reporting is on only while the window framework runs.
  virtual void SetMouseReporting(bool on) = 0;

  // The terminal has gone away (its window shut, its line hung up): it
  // gives no more input, and the console asks for the program's end. Not
  // virtual: the console asks at every look at the keyboard.
  bool gone() const { return gone_; }

  // Bytes written to the terminal so far (for benchmarks).
  virtual uint64_t bytesWritten() const { return 0; }

 protected:
  bool gone_ = false;
};

}  // namespace platform

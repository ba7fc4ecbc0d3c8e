// A terminal for tests: input comes from a script, output is the screen
// model itself. Nothing here sleeps.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/terminal.h"

namespace platform {

// Thrown when the program waits without limit for input the script does not
// hold: the test has run out of keys.
struct HeadlessInputExhausted : std::runtime_error {
  HeadlessInputExhausted() : std::runtime_error("headless terminal: no more scripted input") {}
};

class HeadlessTerminal : public Terminal {
 public:
  HeadlessTerminal(int columns = 80, int rows = 25) : columns_(columns), rows_(rows) {}

  // Scripted input. Each pushed event arrives when the program next waits
  // for input (a read with a time limit or none); a read that does not wait
  // sees only keys typed ahead.
  void Push(const InputEvent& event) { script_.push_back({event}); }
  void PushKey(uint16_t code, uint8_t shift = kShiftNone) { Push(InputEvent::Key(code, shift)); }
  // Plain characters, each arriving at a wait of its own.
  void PushText(const std::string& text);
  // UTF-8 text, each character typed as a terminal delivers it.
  void PushUtf8(const std::string& text);
  // Several events typed ahead: they all arrive at the same wait.
  void PushTypedAhead(const std::vector<InputEvent>& events) { script_.push_back(events); }
  // An event that arrives only after `polls` reads that did not wait: a key
  // pressed while a link operation is polling.
  void PushAfterPolls(long polls, const InputEvent& event);
  bool scriptEmpty() const { return script_.empty() && delayed_.empty(); }
  // The terminal goes away: what the script still holds never arrives.
  void Hang() { gone_ = true; }

  // What was last presented.
  const Screen& presented() const { return presented_; }
  int presentCount() const { return presentCount_; }
  long totalDelayMs() const { return totalDelayMs_; }
  long nonBlockingPolls() const { return polls_; }
  const std::vector<int>& tones() const { return tones_; }
  bool suspended() const { return suspended_; }
  bool mouseReporting() const { return mouse_; }
  void SetSize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
  }

  int columns() const override { return columns_; }
  int rows() const override { return rows_; }
  void Present(const Screen& screen) override {
    presented_ = screen;
    ++presentCount_;
  }
  bool ReadEvents(std::vector<InputEvent>& out, int timeoutMs) override;
  int inputFd() const override { return -1; }
  void Delay(int ms) override { totalDelayMs_ += ms; }
  void Tone(int hertz) override { tones_.push_back(hertz); }
  void Suspend() override { suspended_ = true; }
  void Resume() override { suspended_ = false; }
  void SetMouseReporting(bool on) override { mouse_ = on; }

 private:
  struct Delayed {
    long polls;
    InputEvent event;
  };
  int columns_;
  int rows_;
  std::deque<std::vector<InputEvent>> script_;
  std::deque<Delayed> delayed_;
  Screen presented_;
  int presentCount_ = 0;
  long totalDelayMs_ = 0;
  long polls_ = 0;
  std::vector<int> tones_;
  bool suspended_ = false;
  bool mouse_ = false;
};

}  // namespace platform

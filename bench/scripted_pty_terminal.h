// The real ncurses backend on a pseudo-terminal, with keys given from a
// script one per wait, so that a benchmark sees the bytes a user's terminal
// would receive.
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <deque>
#include <vector>

#include "console/ncurses_terminal.h"
#include "console/terminal.h"

namespace bench_support {

// A pty sized 80x25 whose output is read away so it never fills.
struct Pty {
  int master = -1, slave = -1;
  Pty() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ::openpty(&master, &slave, nullptr, nullptr, &size);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~Pty() {
    ::close(slave);
    ::close(master);
  }
  void Drain() const {
    char buffer[65536];
    while (::read(master, buffer, sizeof buffer) > 0) {
    }
  }
};

class ScriptedPtyTerminal : public platform::Terminal {
 public:
  ScriptedPtyTerminal() : real_(pty_.slave, pty_.slave, "xterm-256color") {}
  void Push(const platform::InputEvent& e) { keys_.push_back(e); }
  void Drain() const { pty_.Drain(); }

  int columns() const override { return real_.columns(); }
  int rows() const override { return real_.rows(); }
  void Present(const platform::Screen& screen) override {
    real_.Present(screen);
    pty_.Drain();
  }
  bool ReadEvents(std::vector<platform::InputEvent>& out, int timeoutMs) override {
    if (timeoutMs == 0 || keys_.empty()) return false;
    out.push_back(keys_.front());
    keys_.pop_front();
    return true;
  }
  int inputFd() const override { return -1; }
  void Delay(int) override {}
  void Tone(int) override {}
  void Suspend() override {}
  void Resume() override {}
  void SetMouseReporting(bool) override {}
  uint64_t bytesWritten() const override { return real_.bytesWritten(); }

 private:
  Pty pty_;
  platform::NcursesTerminal real_;
  std::deque<platform::InputEvent> keys_;
};

}  // namespace bench_support

// For benchmarks of waiting: a keyboard that stays quiet until a deadline of
// real time, and the CPU time a process or a thread has used.
#pragma once

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "console/headless_terminal.h"

namespace bench_support {

// A terminal whose keyboard descriptor never becomes readable; the key that
// ends the wait is typed once the real clock has passed the deadline.
class QuietKeyboard : public platform::HeadlessTerminal {
 public:
  explicit QuietKeyboard(std::chrono::milliseconds wait)
      : deadline_(std::chrono::steady_clock::now() + wait) {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~QuietKeyboard() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  int inputFd() const override { return fds_[0]; }
  bool ReadEvents(std::vector<platform::InputEvent>& out, int) override {
    if (std::chrono::steady_clock::now() < deadline_) return false;
    out.push_back(platform::InputEvent::Char(0x1B));
    return true;
  }

 private:
  std::chrono::steady_clock::time_point deadline_;
  int fds_[2];
};

inline double CpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace bench_support

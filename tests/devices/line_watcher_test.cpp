// The modem lines watched without polling: a change wakes a sleeping wait
// where the driver can wait for changes; where it cannot (a pseudo-terminal),
// the wait falls back to short naps instead of spinning.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "devices/line_watcher.h"
#include "devices/ports.h"
#include "devices/serial_port.h"
#include "devices/wait.h"
#include "support/quiet_tty.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kBase = 0x3F8;

// Modem lines another thread can change; a driver that waits for changes
// unless `waits` is false.
class FakeLines : public testing_support::QuietTty {
 public:
  explicit FakeLines(bool waits) : waits_(waits) {}
  void Change(int bits) {
    std::lock_guard<std::mutex> lock(mutex_);
    bits_ = bits;
    ++changes_;
    changed_.notify_all();
  }

  platform::SystemError ModemStatus(int& bits) override {
    std::lock_guard<std::mutex> lock(mutex_);
    bits = bits_;
    return {};
  }
  platform::SystemError WaitForLineChange() override {
    if (!waits_) return platform::TtyDevice::WaitForLineChange();
    std::unique_lock<std::mutex> lock(mutex_);
    const long seen = changes_;
    changed_.wait(lock, [&] { return changes_ != seen || interrupted_; });
    if (interrupted_) {
      interrupted_ = false;
      return platform::SystemError{EINTR, "TIOCMIWAIT", ""};
    }
    return {};
  }
  void InterruptLineWait() override {
    std::lock_guard<std::mutex> lock(mutex_);
    interrupted_ = true;
    changed_.notify_all();
  }

 private:
  bool waits_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int bits_ = 0;
  long changes_ = 0;
  bool interrupted_ = false;
};

// A backend over fake lines it owns, and a wait on it for CTS.
struct WaitForCts {
  explicit WaitForCts(bool waits)
      : backend(kBase, [this, waits](platform::DeviceProblem&) {
          auto device = std::make_unique<FakeLines>(waits);
          lines = device.get();
          return device;
        }) {
    backend.ReadLines();  // opens the device
  }
  // Steps of the wait until CTS shows or `limit` passes; true if it showed.
  bool Run(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    platform::CancelToken nothingStops;
    platform::LinkWait wait(&backend, nothingStops);
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() < end) {
      shown = backend.ReadLines() & 1;  // CTS
      if (!shown) {
        wait.Step();
        ++steps;
      }
    }
    deviceWakes = wait.deviceWakes();
    return shown;
  }
  FakeLines* lines = nullptr;
  platform::SerialPortBackend backend;
  long steps = 0;
  int deviceWakes = 0;
};

TEST(LineWatcher, AChangeWakesTheSleepingWait) {
  // On a loaded machine the watcher's thread may run only after a sleep has
  // timed out and the wait has seen the lines itself: one of a few tries
  // must show the change itself ending the sleep.
  int woken = 0;
  for (int attempt = 0; attempt < 5 && woken != 1; ++attempt) {
    WaitForCts wait(true);
    std::thread calculator([&] {
      std::this_thread::sleep_for(100ms);
      wait.lines->Change(TIOCM_CTS);
    });
    EXPECT_TRUE(wait.Run(5s));
    calculator.join();
    EXPECT_TRUE(wait.backend.pollTarget().fd >= 0);
    woken = wait.deviceWakes;
  }
  EXPECT_EQ(woken, 1);  // the change, not a timeout, ended the sleep
}

TEST(LineWatcher, WithoutChangeWaitsTheWaitNapsInsteadOfSpinning) {
  WaitForCts wait(false);
  EXPECT_FALSE(wait.Run(300ms));
  EXPECT_TRUE(wait.backend.pollTarget().nap);
  // A spinning wait looks millions of times in 0.3 s; naps that grow to a
  // millisecond a few thousand at most (the first 0.2 ms spin included).
  EXPECT_LT(wait.steps, 100000);
  EXPECT_GT(wait.steps, 100);
}

TEST(LineWatcher, APseudoTerminalCannotWaitForChanges) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  auto tty = platform::PosixTty::Open(ttyname(slave));
  ASSERT_TRUE(tty);
  {
    platform::LineWatcher watcher(*tty);
    for (int i = 0; i < 1000 && watcher.supported(); ++i) std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(watcher.supported());
  }
  close(master);
  close(slave);
}

TEST(LineWatcher, StopsWhileItsThreadWaits) {
  FakeLines lines(true);
  { platform::LineWatcher watcher(lines); }  // joins: the wait was interrupted
  SUCCEED();
}

}  // namespace

#include "devices/line_watcher.h"

#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "devices/serial_port.h"

namespace platform {

LineWatcher::LineWatcher(TtyDevice& device) : device_(device) {
  eventFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (eventFd_ < 0) {
    supported_ = false;
    done_ = true;
    return;
  }
  thread_ = std::thread([this] { Watch(); });
}

LineWatcher::~LineWatcher() {
  stop_ = true;
  // The wake-up may come before the thread is back in its wait: repeat it
  // until the thread has seen the stop.
  while (thread_.joinable() && !done_) {
    device_.InterruptLineWait();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (thread_.joinable()) thread_.join();
  if (eventFd_ >= 0) close(eventFd_);
}

void LineWatcher::Drain() {
  uint64_t count;
  while (read(eventFd_, &count, sizeof count) == sizeof count) {
  }
}

void LineWatcher::Signal() {
  const uint64_t one = 1;
  while (write(eventFd_, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void LineWatcher::Watch() {
  while (!stop_) {
    const SystemError failure = device_.WaitForLineChange();
    if (stop_) break;
    if (failure && failure.error == EINTR) continue;
    if (failure) {
      // Cannot wait here (or the device went): a sleeper goes back to naps.
      supported_ = false;
      Signal();
      break;
    }
    Signal();
  }
  done_ = true;
}

}  // namespace platform

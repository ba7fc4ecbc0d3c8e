// Sees the modem lines change without anyone polling them.
//
// A thread of its own sleeps in the device's wait for a change of CTS or
// DSR (TIOCMIWAIT) and makes an eventfd readable at each change, so a link
// operation waiting for the calculator can sleep in poll() beside the
// keyboard and still see the answer at once, whenever it comes. Drivers
// that cannot wait for changes (pseudo-terminals, some USB adapters) end
// the thread at once; supported() then turns false and the waiting helper
// polls the lines with short naps instead.
#pragma once

#include <atomic>
#include <thread>

#include "platform/wake_signal.h"

namespace platform {

class TtyDevice;

class LineWatcher {
 public:
  explicit LineWatcher(TtyDevice& device);
  ~LineWatcher();
  LineWatcher(const LineWatcher&) = delete;
  LineWatcher& operator=(const LineWatcher&) = delete;

  // Readable after a change of the lines; -1 when there is no eventfd.
  int fd() const { return eventFd_; }
  // False once the device has shown it cannot wait for changes (or failed
  // while waiting).
  bool supported() const { return supported_ && eventFd_ >= 0; }
  // Takes the changes seen so far, so fd() is no longer readable.
  void Drain();

 private:
  void Watch();
  void Signal();

  TtyDevice& device_;
  int eventFd_ = -1;
  std::atomic<bool> supported_{true};
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace platform

// A device opened at its first use. One that cannot be opened, or fails
// while in use, is reported (when the link next waits) and stays closed: the
// port then behaves as if nothing were attached, until the next cable reset
// tries it again, so plugging the cable back in needs no restart. A problem
// is said once, not again at every reset, unless the device worked between
// or the saying was dropped unshown (a reset came before any wait).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "devices/device_problem.h"

namespace platform {

template <typename Device>
class LazyDevice {
 public:
  // Gives null, and what is wrong in `problem`, on failure.
  using Opener = std::function<std::unique_ptr<Device>(DeviceProblem& problem)>;
  explicit LazyDevice(Opener open) : open_(std::move(open)) {}

  // The open device, or null while there is none.
  Device* Get() {
    if (device_ || tried_) return device_.get();
    tried_ = true;
    DeviceProblem problem;
    device_ = open_(problem);
    if (device_) {
      said_.reset();
    } else {
      Say(problem);
    }
    return device_.get();
  }

  // A call on the open device failed: it is closed and the problem said.
  void Lose(const SystemError& failure) {
    device_.reset();
    Say(FailedDeviceProblem(failure));
  }

  // The cable is being reset: a device that is not open is tried again.
  void Retry() {
    if (!device_) tried_ = false;
  }

 private:
  // Said again only when the last saying was dropped before it was shown.
  void Say(const DeviceProblem& problem) {
    if (said_ && *said_ == problem && DeviceProblemShown(saidNumber_)) return;
    said_ = problem;
    saidNumber_ = ReportDeviceProblem(problem);
  }

  Opener open_;
  std::unique_ptr<Device> device_;
  bool tried_ = false;
  std::optional<DeviceProblem> said_;
  uint64_t saidNumber_ = 0;
};

}  // namespace platform

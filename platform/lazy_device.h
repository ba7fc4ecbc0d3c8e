// A device opened at its first use. One that cannot be opened is reported
// once (on the bottom row, when the link first waits on it) and stays
// closed: the port then behaves as if nothing were attached.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/wait.h"

namespace platform {

template <typename Device>
class LazyDevice {
 public:
  // Gives null, and a message for the user in `problem`, on failure.
  using Opener = std::function<std::unique_ptr<Device>(std::string& problem)>;
  explicit LazyDevice(Opener open) : open_(std::move(open)) {}

  Device* Get() {
    if (device_ || failed_) return device_.get();
    std::string problem;
    device_ = open_(problem);
    failed_ = !device_;
    if (failed_) SetDeviceProblem(problem);
    return device_.get();
  }
  Device* opened() const { return device_.get(); }

 private:
  Opener open_;
  std::unique_ptr<Device> device_;
  bool failed_ = false;
};

}  // namespace platform

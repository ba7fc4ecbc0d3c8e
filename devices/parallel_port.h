// The parallel port's two-wire lines on a Linux parallel port through
// ppdev: the port is claimed once, then the data register is written and
// the status register read, one ioctl each.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "devices/lazy_device.h"
#include "devices/ports.h"
#include "platform/system_error.h"

namespace platform {

// Each call gives its failure, or an empty SystemError.
class ParallelDevice {
 public:
  virtual ~ParallelDevice() = default;
  virtual SystemError WriteData(uint8_t value) = 0;
  virtual SystemError ReadStatus(uint8_t& status) = 0;
};

class PpdevParallel : public ParallelDevice {
 public:
  // Opens and claims the port; null with errno set when that fails.
  static std::unique_ptr<PpdevParallel> Open(const std::string& path);
  ~PpdevParallel() override;
  SystemError WriteData(uint8_t value) override;
  SystemError ReadStatus(uint8_t& status) override;

 private:
  PpdevParallel(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

class ParallelPortBackend : public PortBackend, public LineDevice {
 public:
  // Opens the device on first use; `open` gives null (and says what is
  // wrong in `problem`) when it cannot. `name` is the device's path.
  using Opener = LazyDevice<ParallelDevice>::Opener;
  explicit ParallelPortBackend(Opener open, std::string name = "none")
      : lazy_(std::move(open)), name_(std::move(name)) {}

  void Retry() override { lazy_.Retry(); }
  LineDevice* lines(PortId port) override { return port == kParallelPort ? this : nullptr; }
  // Data bits 0 and 1 out; status bits 4 and 5 in (kParallelInputShift).
  // Nothing attached, both read released.
  void SetLines(uint8_t state) override;
  uint8_t ReadLines() override;
  std::string DeviceName() override { return name_; }
  // Nothing tells of a change on the status lines: the wait naps briefly.
  PollTarget pollTarget() override { return {-1, 0, open_}; }

 private:
  LazyDevice<ParallelDevice> lazy_;
  bool open_ = false;  // the device answered the last access
  std::string name_;
};

}  // namespace platform

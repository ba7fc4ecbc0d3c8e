// The parallel port's data and status registers (0x378, 0x379) on a Linux
// parallel port through ppdev: the port is claimed once, then the data
// register is written and the status register read, one ioctl each.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/lazy_device.h"
#include "platform/ports.h"

namespace platform {

class ParallelDevice {
 public:
  virtual ~ParallelDevice() = default;
  virtual void WriteData(uint8_t value) = 0;
  virtual uint8_t ReadStatus() = 0;
};

class PpdevParallel : public ParallelDevice {
 public:
  // Opens and claims the port; null with errno set when that fails.
  static std::unique_ptr<PpdevParallel> Open(const std::string& path);
  ~PpdevParallel() override;
  void WriteData(uint8_t value) override;
  uint8_t ReadStatus() override;

 private:
  explicit PpdevParallel(int fd) : fd_(fd) {}
  int fd_;
};

class ParallelPortBackend : public PortBackend {
 public:
  // Opens the device on first use; `open` gives null (and leaves a message
  // in `problem`) when it cannot.
  using Opener = LazyDevice<ParallelDevice>::Opener;
  explicit ParallelPortBackend(Opener open) : lazy_(std::move(open)) {}

  uint8_t In(uint16_t address) override;
  void Out(uint16_t address, uint8_t value) override;

 private:
  LazyDevice<ParallelDevice> lazy_;
  uint8_t data_ = 0;
};

}  // namespace platform

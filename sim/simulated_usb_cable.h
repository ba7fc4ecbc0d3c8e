// The USB cable with the virtual TI-92 at its far end, for voskara-sim and
// the benchmarks: the same byte stream the real cable driver gives, with no
// USB below it. Like the other simulated cables, the calculator moves only
// when the PC uses the cable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "devices/usb_cable.h"
#include "sim/virtual_ti92.h"

namespace sim {

class SimulatedUsbCable : public platform::ByteStreamCable {
 public:
  explicit SimulatedUsbCable(VirtualTi92& calc) : calc_(calc) {}

  bool Reset(platform::DeviceProblem& problem) override;
  platform::StreamResult Get(uint8_t& byte, platform::StreamWaiter& waiter) override;
  platform::StreamResult Put(const uint8_t* bytes, size_t count, platform::StreamWaiter& waiter) override;
  const platform::DeviceProblem& problem() const override { return problem_; }

 private:
  VirtualTi92& calc_;
  platform::DeviceProblem problem_;
};

}  // namespace sim

#include "sim/simulated_usb_cable.h"

namespace sim {

using platform::StreamResult;

bool SimulatedUsbCable::Reset(platform::DeviceProblem&) { return true; }

StreamResult SimulatedUsbCable::Get(uint8_t& byte, platform::StreamWaiter& waiter) {
  for (;;) {
    calc_.Poll(false);
    if (calc_.HasByteForPc()) {
      byte = calc_.TakeByteForPc();
      return StreamResult::kDone;
    }
    if (waiter.StopAsked()) return StreamResult::kAborted;
    if (calc_.active()) continue;  // it has work of its own: poll again
    // The calculator answers only when polled: no descriptor can wake us.
    waiter.Sleep({});
  }
}

StreamResult SimulatedUsbCable::Put(const uint8_t* bytes, size_t count, platform::StreamWaiter&) {
  if (count == 0) return StreamResult::kDone;
  for (size_t i = 0; i < count; ++i) calc_.ByteFromPc(bytes[i]);
  return StreamResult::kDone;
}

}  // namespace sim

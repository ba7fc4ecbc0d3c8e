// The virtual calculator at the far end of one cable, whichever it is: the
// two-wire cable and the Graph Link through the simulated ports, the USB
// cable through the umockdev testbed. Either way a link of its own, set for
// that port and reset, which a key waiting on the console stops.
#pragma once

#include <optional>

#include "console/headless_terminal.h"
#include "devices/ports.h"
#include "support/sim_fixture.h"
#include "support/usb_sim_link.h"

namespace testing_support {

inline constexpr int kUsbPort = UsbSimLink::kPort;

class CalculatorOnCable {
 public:
  CalculatorOnCable(int port, platform::HeadlessTerminal& terminal) {
    if (port == kUsbPort) {
      usb_.emplace(terminal);
    } else {
      wires_.emplace(port, terminal);
    }
  }

  tilink::Link& link() { return usb_ ? static_cast<tilink::Link&>(usb_->link) : wires_->link; }
  sim::VirtualTi92& calc() { return usb_ ? usb_->calc : wires_->calc; }
  void PressKeyWhenIdle(uint16_t key, long afterPolls) {
    if (usb_) usb_->PressKeyWhenIdle(key, afterPolls);
    else wires_->PressKeyWhenIdle(key, afterPolls);
  }

 private:
  platform::PortRoutes routes_;  // the USB cable's; SimLink holds its own
  std::optional<SimLink> wires_;
  std::optional<UsbSimLink> usb_;
};

}  // namespace testing_support

// The virtual TI-92 at the far end of the emulated USB cable (port 10),
// set up as SimLink does for the other cables: a link of its own set for
// that port and reset, which a key waiting on the console stops, and Esc
// pressed once the link has been idle a while.
#pragma once

#include "console/headless_terminal.h"
#include "console/keys.h"
#include "sim/virtual_ti92.h"
#include "support/key_link.h"
#include "support/usb_testbed.h"

namespace testing_support {

class UsbSimLink {
 public:
  static constexpr uint8_t kPort = 10;
  static constexpr long kIdlePollsBeforeKey = 5000;

  explicit UsbSimLink(platform::HeadlessTerminal& terminal, long idlePolls = kIdlePollsBeforeKey)
      : terminal_(terminal) {
    bed.Connect(&calc);
    bed.Plug();
    PressKeyWhenIdle(platform::MakeKeyCode(platform::scan::kEsc, 0x1B), idlePolls);
    link.port.number = kPort;
    link.Reset();  // the real driver, on this testbed
  }
  UsbSimLink(const UsbSimLink&) = delete;
  UsbSimLink& operator=(const UsbSimLink&) = delete;

  void PressKeyWhenIdle(uint16_t key, long afterPolls = kIdlePollsBeforeKey) {
    calc.SetIdleHandler([this, key] { terminal_.PushAfterPolls(1, platform::InputEvent::Key(key)); },
                        afterPolls);
  }

  sim::VirtualTi92 calc;
  UsbTestbed bed;

 private:
  platform::HeadlessTerminal& terminal_;

 public:
  // The drivers of this link alone; after the testbed, so that its cable
  // closes while the testbed is there.
  KeyLink link;
};

}  // namespace testing_support

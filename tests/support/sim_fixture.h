// A headless console plus a virtual TI-92 on the simulated ports, for the
// cable given as the test's parameter: 1 (two-wire cable on COM1), 5 (the
// parallel port) or 6 (Graph Link on COM1). Link with `tilink` and `sim`.
//
//   class MyTest : public testing_support::SimTest {};
//   TEST_P(MyTest, Something) { calc.QueueSend({...}); ... }
//   INSTANTIATE_TEST_SUITE_P(Cables, MyTest, testing_support::AllCables(),
//                            testing_support::CableName);
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "devices/ports.h"
#include "sim/simulated_ports.h"
#include "sim/virtual_ti92.h"
#include "support/console_fixture.h"
#include "support/key_link.h"
#include "support/sim_cable.h"

namespace testing_support {

inline auto AllCables() { return ::testing::Values(1, 5, 6); }

inline std::string CableName(const ::testing::TestParamInfo<int>& info) {
  return CableNameOfPort(info.param);
}

// A virtual TI-92 on the cable of `port`, all ports routed to it, and a
// link set for that port and reset, which a key waiting on the console
// stops; the user presses Esc once the link has been idle `idlePolls` polls
// in a row. The routes, the device problems and the link are its own and go
// with it.
class SimLink {
  // First, so that it outlives the ports routed in it.
  platform::PortRoutes routes_;

 public:
  // The cable drivers, packet trace and cancel token of this link alone.
  KeyLink link;

 public:
  // Polls of an idle link after which, unless a test says otherwise, the
  // user is taken to press Esc: a calculator with nothing more to say and
  // a PC waiting for it end the way a person would end them.
  static constexpr long kIdlePollsBeforeKey = 5000;

  SimLink(int port, platform::HeadlessTerminal& terminal, long idlePolls = kIdlePollsBeforeKey)
      : ports(calc), terminal_(terminal) {
    PlugPort(ports, port);
    ports.RouteAll();
    PressKeyWhenIdle(platform::MakeKeyCode(platform::scan::kEsc, 0x1B), idlePolls);
    link.port.number = static_cast<uint8_t>(port);
    link.Reset();
  }
  SimLink(const SimLink&) = delete;
  SimLink& operator=(const SimLink&) = delete;

  // When the link has been idle `afterPolls` polls in a row, `key` is
  // pressed (it arrives at the next keyboard poll).
  void PressKeyWhenIdle(uint16_t key, long afterPolls = kIdlePollsBeforeKey) {
    calc.SetIdleHandler(
        [this, key] {
          ++idleKeyPresses;
          terminal_.PushAfterPolls(1, platform::InputEvent::Key(key));
        },
        afterPolls);
  }

  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports;
  int idleKeyPresses = 0;

 private:
  platform::HeadlessTerminal& terminal_;
};

// The console and one SimLink on the cable of the test's parameter.
class SimTest : public ConsoleTest, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr long kIdlePollsBeforeKey = SimLink::kIdlePollsBeforeKey;

  void PressKeyWhenIdle(uint16_t key, long afterPolls = kIdlePollsBeforeKey) {
    sim.PressKeyWhenIdle(key, afterPolls);
  }

  SimLink sim{GetParam(), terminal};
  tilink::Link& link = sim.link;
  sim::VirtualTi92& calc = sim.calc;
  sim::SimulatedPorts& ports = sim.ports;
  int& idleKeyPresses = sim.idleKeyPresses;
};

}  // namespace testing_support

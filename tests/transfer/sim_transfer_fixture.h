// The transfer tests' virtual TI-92 on a simulated cable: the test's
// parameter is the port number (1 two-wire serial, 5 two-wire parallel,
// 6 Graph Link), so each case runs on every kind of cable.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sim/simulated_ports.h"
#include "sim/virtual_ti92.h"
#include "transfer_fixture.h"

namespace testing_support {

inline sim::Cable CableOfPort(int port) {
  if (port == 5) return sim::Cable::kParallel;
  return port >= 6 ? sim::Cable::kGraphLink : sim::Cable::kTwoWireSerial;
}

class SimTransferTest : public TransferTest, public ::testing::WithParamInterface<int> {
 protected:
  SimTransferTest() : ports(calc) {
    ports.Plug(CableOfPort(GetParam()), 0);
    ports.RouteAll();
    tilink::LinkConfig.portNumber = static_cast<uint8_t>(GetParam());
    tilink::LinkReset();
  }
  ~SimTransferTest() override { platform::ClearPortRoutes(); }

  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports;
};

inline std::string PortName(const ::testing::TestParamInfo<int>& info) {
  switch (info.param) {
    case 1: return "TwoWireSerial";
    case 5: return "TwoWireParallel";
    default: return "GraphLink";
  }
}

}  // namespace testing_support

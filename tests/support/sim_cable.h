// The virtual TI-92 plugged in where a port number says, as the link layer
// maps port numbers to cables (the only mapping there is).
#pragma once

#include <string>

#include "sim/simulated_ports.h"
#include "tilink/cable.h"

namespace testing_support {

// The simulated ports' cable for what a row says the calculator plugs into.
inline sim::Cable SimCableOf(tilink::SimulatedAt at) {
  switch (at) {
    case tilink::SimulatedAt::kParallelLines: return sim::Cable::kParallel;
    case tilink::SimulatedAt::kUart: return sim::Cable::kGraphLink;
    default: return sim::Cable::kTwoWireSerial;
  }
}

inline void PlugPort(sim::SimulatedPorts& ports, int port) {
  const tilink::CablePort cable = tilink::CableOfPort(static_cast<uint8_t>(port));
  const tilink::SimulatedAt at = cable.row ? cable.row->simulated : tilink::SimulatedAt::kNothing;
  ports.Plug(SimCableOf(at), cable.unit < 0 ? 0 : cable.unit);
}

inline tilink::CableKind CableKindOfPort(int port) {
  return tilink::CableOfPort(static_cast<uint8_t>(port)).kind;
}
inline bool IsParallelPort(int port) { return CableKindOfPort(port) == tilink::CableKind::kTwoWireParallel; }
inline bool IsGraphLinkPort(int port) { return CableKindOfPort(port) == tilink::CableKind::kGraphLink; }

// A test name for the port number's cable: TwoWire1, Parallel, GraphLink1.
inline std::string CableNameOfPort(int port) {
  const tilink::CablePort cable = tilink::CableOfPort(static_cast<uint8_t>(port));
  const std::string com = std::to_string(cable.unit + 1);
  switch (cable.kind) {
    case tilink::CableKind::kTwoWireParallel: return "Parallel";
    case tilink::CableKind::kGraphLink: return "GraphLink" + com;
    case tilink::CableKind::kTwoWireSerial: return "TwoWire" + com;
    default: return "NoCable" + std::to_string(port);
  }
}

}  // namespace testing_support

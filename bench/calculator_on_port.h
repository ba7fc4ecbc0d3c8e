// A virtual TI-92 on the simulated cable of a port and a link to it, reset
// and ready: what each benchmark of a send makes, once or for each round.
#pragma once

#include <cstdint>

#include "devices/ports.h"
#include "sim/simulated_ports.h"
#include "sim/virtual_ti92.h"
#include "support/sim_cable.h"

namespace bench_support {

// `Link` is tilink::Link, or testing_support::KeyLink where the screens
// read keys.
template <typename Link>
struct CalculatorOnPort {
  explicit CalculatorOnPort(int port) : ports(calc) {
    testing_support::PlugPort(ports, port);
    ports.RouteAll();
    link.port.number = static_cast<uint8_t>(port);
    link.Reset();
  }

  platform::PortRoutes routes;  // first, so that it outlives the ports routed in it
  Link link;
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports;
};

}  // namespace bench_support

// Runs the command line against a virtual calculator plugged into one port,
// with no console at all: its status and what it wrote on each output.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "sim/simulated_ports.h"
#include "support/sim_cable.h"
#include "tilink/link.h"

namespace cli_testing {

using Words = std::vector<std::string>;

struct Outcome {
  int status;
  std::string out, err;
};

// The switch of the port: "-1", "-6", "-u", or "--port 5" (no switch names
// the parallel port).
inline Words PortWords(int port) {
  if (port == 5) return {"--port", "5"};
  return {port == 10 ? "-u" : "-" + std::to_string(port)};
}

// `words` after the port's switch; `loadConfig` stands for quill.cfg;
// `errIsTerminal`: standard error is taken for a terminal.
inline Outcome RunOnPort(tilink::Link& link, sim::SimulatedPorts& ports, int port, const Words& words,
                         std::function<void(tilink::Link&)> loadConfig = nullptr, bool errIsTerminal = false) {
  Words all = PortWords(port);
  all.insert(all.end(), words.begin(), words.end());
  std::ostringstream out, err;
  const cli::LinkSetting setting{&link, std::move(loadConfig), [&ports, port](const std::string&) {
                                   testing_support::PlugPort(ports, port);
                                   ports.RouteAll();
                                 }};
  const int status = cli::RunCommandLine(all, {{"voskara", ""}, out, err, errIsTerminal, setting});
  return {status, out.str(), err.str()};
}

}  // namespace cli_testing

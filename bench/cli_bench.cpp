// A 64 KB variable sent by the command line and through the full screen's
// send, in the same run, on the Graph Link and the two-wire cable: the
// command line's report (lines on standard error, here quiet) must cost no
// more than the screen's.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "calculator_on_port.h"
#include "cli/command_line.h"
#include "console/console.h"
#include "console/headless_terminal.h"
#include "devices/ports.h"
#include "screens/sends.h"
#include "sim/simulated_ports.h"
#include "sim/variable_file.h"
#include "sim/virtual_ti92.h"
#include "support/key_link.h"
#include "support/sim_cable.h"
#include "support/temp_directory.h"

namespace {

constexpr size_t kSize = 65000;

sim::Variable Big() {
  sim::Variable var{"main", "big", 0x0B, std::vector<uint8_t>(kSize)};
  for (size_t i = 0; i < kSize; ++i) var.contents[i] = static_cast<uint8_t>(i);
  return var;
}

void BM_SendThroughTheFullScreen(benchmark::State& state) {
  const int port = static_cast<int>(state.range(0));
  testing_support::TempDirectory dir;
  platform::HeadlessTerminal terminal;
  platform::Console console(terminal);
  bench_support::CalculatorOnPort<testing_support::KeyLink> at(port);
  sim::WriteVariableFile(".", Big());
  for (auto _ : state) {
    platform::ByteFile file;
    file.OpenExisting("big.92T");
    screens::SendVariableFile(at.link, file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_SendThroughTheFullScreen)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SendByTheCommandLine(benchmark::State& state) {
  const int port = static_cast<int>(state.range(0));
  testing_support::TempDirectory dir;
  tilink::Link link;
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports(calc);
  sim::WriteVariableFile(".", Big());
  const cli::LinkSetting setting{&link, nullptr, [&ports, port](const std::string&) {
                                   testing_support::PlugPort(ports, port);
                                   ports.RouteAll();
                                 }};
  const std::vector<std::string> words = {"-" + std::to_string(port), "--quiet", "send", "big.92T"};
  std::ostringstream out, err;
  for (auto _ : state) {
    if (cli::RunCommandLine(words, {{"voskara", ""}, out, err, false, setting}) != 0) state.SkipWithError(err.str().c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_SendByTheCommandLine)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

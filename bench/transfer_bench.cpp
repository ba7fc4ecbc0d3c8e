// Variable transfers of the largest sizes through the virtual calculator:
// a 60,000-byte variable received to a file and sent back, and a grouped
// playback of it, on the Graph Link and the two-wire cables. Shows what the
// transfer code costs on top of the byte moves of the link; and the header
// reader alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "screens/sends.h"
#include "tilink/link.h"
#include "console/console.h"
#include "console/headless_terminal.h"
#include "devices/ports.h"
#include "support/sim_cable.h"
#include "support/key_link.h"
#include "sim/simulated_ports.h"
#include "sim/variable_file.h"
#include "sim/virtual_ti92.h"
#include "screens/receives.h"
#include "transfer/variable_file.h"
#include "support/temp_directory.h"

namespace {

constexpr size_t kSize = 60000;

sim::Variable Big() {
  sim::Variable var{"main", "big", 0x0B, std::vector<uint8_t>(kSize)};
  for (size_t i = 0; i < kSize; ++i) var.contents[i] = static_cast<uint8_t>(i);
  return var;
}

// A headless console and a calculator on the cable of the given port, in a
// scratch directory.
struct Bench {
  explicit Bench(int port) : console(terminal), ports(calc) {
    testing_support::PlugPort(ports, port);
    ports.RouteAll();
    link.port.number = static_cast<uint8_t>(port);
    link.Reset();
  }

  // Its own routes and link session, outliving what is routed in them.
  platform::PortRoutes routes;
  testing_support::KeyLink link;
  platform::HeadlessTerminal terminal;
  platform::Console console;
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports;
  testing_support::TempDirectory dir;
};

void BM_ReceiveToFile(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.calc.QueueSend({Big()});
    screens::ReceiveToIndividualFiles(bench.link);
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_ReceiveToFile)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SendVariableFile(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  sim::WriteVariableFile(".", Big());
  for (auto _ : state) {
    platform::ByteFile file;
    file.OpenExisting("big.92T");
    screens::SendVariableFile(bench.link, file);
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_SendVariableFile)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadVariableFileHeader(benchmark::State& state) {
  auto header = transfer::BuildVariableFileHeader("main", "prog1", 0x12, 300);
  for (auto _ : state) {
    transfer::MemorySource source(header);
    benchmark::DoNotOptimize(transfer::ReadVariableFileHeader(source, [](std::string_view) {}));
  }
}
BENCHMARK(BM_ReadVariableFileHeader);

}  // namespace

BENCHMARK_MAIN();

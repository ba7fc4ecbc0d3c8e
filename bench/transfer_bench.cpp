// Variable transfers of the largest sizes through the virtual calculator:
// a 60,000-byte variable received to a file and sent back, and a grouped
// playback of it, on the Graph Link and the two-wire cables; the PC's
// requests (backup both ways, screen, list) on the same cables. Shows what
// the transfer code costs on top of the byte moves of the link; and the
// header reader alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screens/backup_screens.h"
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
#include "ti92/backup_file.h"
#include "transfer/calculator_requests.h"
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

// The requests the PC makes: a 64 KB backup received into its file and
// restored (their status row included), and the screen and a list of 60
// variables asked for.
constexpr size_t kBackupSize = 64 * 1024;

std::vector<uint8_t> Memory() {
  std::vector<uint8_t> memory(kBackupSize);
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<uint8_t>(i * 31 + 5);
  return memory;
}

void BM_ReceiveBackup(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  bench.calc.SetBackupImage("1.11", Memory());
  for (auto _ : state) {
    bench.terminal.PushText("bk\r");
    screens::ReceiveBackupToFile(bench.link);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBackupSize));
}
BENCHMARK(BM_ReceiveBackup)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RestoreBackup(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  {
    platform::ByteFile file;
    file.Create("bk.92B");
    file.Write(ti92::BuildBackupFile({"1.11", Memory()}));
    file.Close();
  }
  for (auto _ : state) {
    bench.terminal.Push(platform::InputEvent::Char('y'));
    platform::ByteFile file;
    file.OpenForReading("bk.92B");
    screens::SendBackupFile(bench.link, file);
    file.Close();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBackupSize));
}
BENCHMARK(BM_RestoreBackup)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CaptureScreen(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  transfer::TransferReport quiet;
  for (auto _ : state) {
    std::vector<uint8_t> pixels;
    bool checksumOk = true;
    benchmark::DoNotOptimize(transfer::CaptureScreen(bench.link, pixels, checksumOk, quiet));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * transfer::kScreenBytes));
}
BENCHMARK(BM_CaptureScreen)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadVariableList(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i)
    bench.calc.memory().push_back({i < 30 ? "main" : "work", "v" + std::to_string(i), 0x00, {1, 2, 3}});
  transfer::TransferReport quiet;
  for (auto _ : state) {
    std::vector<transfer::CalculatorEntry> entries;
    benchmark::DoNotOptimize(transfer::ReadVariableList(bench.link, entries, quiet));
  }
}
BENCHMARK(BM_ReadVariableList)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

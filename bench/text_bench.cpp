// Sending the largest text (65,524 bytes) to an instantly answering virtual
// TI-92: the whole send, with the percentage written for every byte, and the
// terminal bytes it costs; the link engine's part alone; the same file by
// the command line; and the conversion alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculator_on_port.h"
#include "cli/command_line.h"
#include "tilink/link.h"
#include "platform/byte_file.h"
#include "console/console.h"
#include "devices/ports.h"
#include "scripted_pty_terminal.h"
#include "support/sim_cable.h"
#include "support/key_link.h"
#include "sim/simulated_ports.h"
#include "sim/virtual_ti92.h"
#include "screens/text_sends.h"
#include "text/text_image.h"
#include "transfer/send_text.h"
#include "transfer/transfer_report.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// A text of the largest size, lines of 60 characters ended by CR LF.
std::vector<uint8_t> LargestText() {
  std::vector<uint8_t> text(text::kMaxTextLength);
  for (size_t k = 0; k < text.size(); ++k) text[k] = static_cast<uint8_t>(k % 62 == 60 ? 0x0D : k % 62 == 61 ? 0x0A : 'a' + k % 26);
  return text;
}

void ConvertLargestText(benchmark::State& state) {
  const std::vector<uint8_t> file = LargestText();
  for (auto _ : state)
    benchmark::DoNotOptimize(text::BuildDataImage(text::ConvertText(file, text::PcTextRules())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(ConvertLargestText)->Unit(benchmark::kMicrosecond);

// The same size of UTF-8: accented letters and Greek, lines ended by LF.
void ConvertLargestUtf8Text(benchmark::State& state) {
  const std::string line = "\xC3\xA9t\xC3\xA9 \xCF\x80r\xC2\xB2 \xE2\x88\x9E\n";
  std::vector<uint8_t> file;
  while (file.size() + line.size() <= text::kMaxTextLength) file.insert(file.end(), line.begin(), line.end());
  for (auto _ : state) {
    const text::PcText pc = text::PcTextBytes(file);
    benchmark::DoNotOptimize(text::BuildDataImage(text::ConvertText(pc.bytes, text::PcTextRules())));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(ConvertLargestUtf8Text)->Unit(benchmark::kMicrosecond);

// Port 1: two-wire cable; port 6: Graph Link.
void SendLargestText(benchmark::State& state) {
  const int port = static_cast<int>(state.range(0));
  const testing_support::TempDirectory dir(testing_support::TempDirectory::Use::kAside);
  const fs::path path = dir / "largest.txt";
  const std::vector<uint8_t> text = LargestText();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(text.data()), text.size());

  bench_support::ScriptedPtyTerminal terminal;
  platform::Console console(terminal);
  uint64_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench_support::CalculatorOnPort<testing_support::KeyLink> at(port);
    for (char c : std::string("big\r")) terminal.Push(platform::InputEvent::Char(static_cast<uint8_t>(c)));
    platform::ByteFile file;
    file.OpenForReading(path.string());
    const uint64_t start = terminal.bytesWritten();
    state.ResumeTiming();

    screens::SendTextFile(at.link, file);
    console.Present(true);

    state.PauseTiming();
    bytes += terminal.bytesWritten() - start;
    if (!at.calc.Find("main", "big")) state.SkipWithError("the calculator holds no variable");
    state.ResumeTiming();
  }
  state.counters["terminal_bytes"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(SendLargestText)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// The same text already converted, sent by the link engine alone to a
// report that ignores everything: what the screen adds is the difference.
void SendLargestTextWithNoScreen(benchmark::State& state) {
  const int port = static_cast<int>(state.range(0));
  const text::VariableText converted = text::TextOfFile(LargestText(), text::PcTextRules());
  const transfer::TextVariable variable{"big", converted.text, 0};
  transfer::TransferReport nobody;
  for (auto _ : state) {
    state.PauseTiming();
    bench_support::CalculatorOnPort<tilink::Link> at(port);
    state.ResumeTiming();

    transfer::SendTextVariable(at.link, variable, nobody);

    state.PauseTiming();
    if (!at.calc.Find("main", "big")) state.SkipWithError("the calculator holds no variable");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * variable.text.size()));
}
BENCHMARK(SendLargestTextWithNoScreen)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// The same file sent by `voskara send` (quiet), reading and converting it
// included, as SendLargestText includes them.
void SendLargestTextByTheCommandLine(benchmark::State& state) {
  const int port = static_cast<int>(state.range(0));
  const testing_support::TempDirectory dir;
  const std::vector<uint8_t> text = LargestText();
  std::ofstream("largest.txt", std::ios::binary).write(reinterpret_cast<const char*>(text.data()), text.size());
  tilink::Link link;
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports(calc);
  const cli::LinkSetting setting{&link, nullptr, [&ports, port](const std::string&) {
                                   testing_support::PlugPort(ports, port);
                                   ports.RouteAll();
                                 }};
  const std::vector<std::string> words = {"-" + std::to_string(port), "--quiet", "send", "largest.txt", "--name", "big"};
  std::ostringstream out, err;
  for (auto _ : state) {
    if (cli::RunCommandLine(words, {{"voskara", ""}, out, err, false, setting}) != 0) state.SkipWithError(err.str().c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(SendLargestTextByTheCommandLine)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

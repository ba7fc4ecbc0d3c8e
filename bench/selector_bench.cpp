// The file selector on a directory of 10,000 files: the time to build and
// draw the list, and the terminal bytes one arrow key costs (two lines and
// the name row, not a screen).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "console/keys.h"
#include "scripted_pty_terminal.h"
#include "selector/select_file.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using platform::InputEvent;

const InputEvent kDown = InputEvent::Key(platform::MakeKeyCode(platform::scan::kDown, 0));
const InputEvent kEsc = InputEvent::Char(0x1B);

// 10,000 text files in a fresh directory, made current.
class ManyFiles {
 public:
  explicit ManyFiles(int count) {
    for (int k = 0; k < count; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "file%05d.txt", k);
      std::ofstream(name) << "x";
    }
  }

 private:
  testing_support::TempDirectory dir_;
};

void BuildAndDrawList(benchmark::State& state) {
  ManyFiles files(10000);
  platform::HeadlessTerminal terminal;
  platform::Console console(terminal);
  for (auto _ : state) {
    terminal.Push(kEsc);
    benchmark::DoNotOptimize(selector::SelectFile(kit::SendKind::kText));
  }
}
BENCHMARK(BuildAndDrawList)->Unit(benchmark::kMillisecond);

void TerminalBytesPerArrowKey(benchmark::State& state) {
  ManyFiles files(10000);
  bench_support::ScriptedPtyTerminal terminal;
  platform::Console console(terminal);
  const int moves = 20;  // within the first screen: no scrolling
  // The whole list, drawn on a blank terminal.
  terminal.Push(kEsc);
  selector::SelectFile(kit::SendKind::kText);
  const uint64_t listBytes = terminal.bytesWritten();
  uint64_t moveBytes = 0;
  for (auto _ : state) {
    // Building the same list again sends next to nothing: the terminal
    // already shows it. Then the moves.
    for (int k = 0; k < moves; ++k) terminal.Push(kDown);
    terminal.Push(kEsc);
    const uint64_t start = terminal.bytesWritten();
    selector::SelectFile(kit::SendKind::kText);
    moveBytes += terminal.bytesWritten() - start;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["list_bytes"] = benchmark::Counter(static_cast<double>(listBytes));
  state.counters["bytes_per_arrow"] = benchmark::Counter(static_cast<double>(moveBytes) / (runs * moves));
  state.counters["screen_cells"] = benchmark::Counter(80 * 25);
}
BENCHMARK(TerminalBytesPerArrowKey)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Bytes the real terminal backend sends for the menus: opening one over the
// main screen, and each move of its bar. Both should be a few hundred bytes,
// not a screen's worth: only what changed is sent.
#include <benchmark/benchmark.h>

#include "scripted_pty_terminal.h"
#include "kit/screen_kit.h"
#include "console/console.h"
#include "shell/main_screen.h"

namespace {

using namespace platform;
using bench_support::ScriptedPtyTerminal;

const InputEvent kDown = InputEvent::Key(MakeKeyCode(scan::kDown, 0));
const InputEvent kEsc = InputEvent::Key(MakeKeyCode(scan::kEsc, 0x1B));

// Bytes sent by one run of the SEND menu with the given keys, starting
// from what is on the screen now.
uint64_t MenuRun(Console& console, ScriptedPtyTerminal& terminal, int moves) {
  uint64_t start = terminal.bytesWritten();
  for (int i = 0; i < moves; ++i) terminal.Push(kDown);
  terminal.Push(kEsc);
  kit::ChoiceMenu(kit::MenuId::kSend);
  console.Present(true);
  return terminal.bytesWritten() - start;
}

void MenuBytesPerKey(benchmark::State& state) {
  const int moves = static_cast<int>(state.range(0));
  ScriptedPtyTerminal terminal;
  Console console(terminal);
  uint64_t openBytes = 0, moveBytes = 0;
  for (auto _ : state) {
    shell::DrawMainScreen();
    kit::ParkCursor();
    console.Present(true);
    terminal.Drain();
    // Opening the menu over the main screen; then, with its box already
    // there, the bar moved `moves` times.
    openBytes += MenuRun(console, terminal, 0);
    moveBytes += MenuRun(console, terminal, moves);
    terminal.Drain();
  }
  double runs = static_cast<double>(state.iterations());
  state.counters["open_bytes"] = benchmark::Counter(static_cast<double>(openBytes) / runs);
  state.counters["bytes_per_move"] = benchmark::Counter(static_cast<double>(moveBytes) / (runs * moves));
  state.counters["screen_bytes_80x25"] = benchmark::Counter(80 * 25);
}
BENCHMARK(MenuBytesPerKey)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();

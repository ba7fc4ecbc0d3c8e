// Bytes the real terminal backend sends for the menus: opening one over the
// main screen, and each move of its bar. Both should be a few hundred bytes,
// not a screen's worth: only what changed is sent.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <deque>

#include "kit/screen_kit.h"
#include "platform/console.h"
#include "platform/ncurses_terminal.h"
#include "shell/main_screen.h"

namespace {

using namespace platform;

// The ncurses backend on a pseudo-terminal, with keys given one per wait,
// so the program presents its screen before every key as it does for a
// user typing.
class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(NcursesTerminal& real) : real_(real) {}
  void Push(const InputEvent& e) { keys_.push_back(e); }

  int columns() const override { return real_.columns(); }
  int rows() const override { return real_.rows(); }
  void Present(const Screen& screen) override { real_.Present(screen); }
  bool ReadEvents(std::vector<InputEvent>& out, int timeoutMs) override {
    if (timeoutMs == 0 || keys_.empty()) return false;
    out.push_back(keys_.front());
    keys_.pop_front();
    return true;
  }
  int inputFd() const override { return -1; }
  void Delay(int) override {}
  void Tone(int) override {}
  void Suspend() override {}
  void Resume() override {}
  void SetMouseReporting(bool) override {}
  uint64_t bytesWritten() const override { return real_.bytesWritten(); }

 private:
  NcursesTerminal& real_;
  std::deque<InputEvent> keys_;
};

// A pty sized 80x25 whose output is read away so it never fills.
struct Pty {
  int master = -1, slave = -1;
  Pty() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ::openpty(&master, &slave, nullptr, nullptr, &size);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~Pty() {
    ::close(slave);
    ::close(master);
  }
  void Drain() const {
    char buffer[65536];
    while (::read(master, buffer, sizeof buffer) > 0) {
    }
  }
};

const InputEvent kDown = InputEvent::Key(MakeKeyCode(scan::kDown, 0));
const InputEvent kEsc = InputEvent::Key(MakeKeyCode(scan::kEsc, 0x1B));

// Bytes sent by one run of the SEND menu with the given keys, starting
// from what is on the screen now.
uint64_t MenuRun(Console& console, ScriptedTerminal& terminal, int moves) {
  uint64_t start = terminal.bytesWritten();
  for (int i = 0; i < moves; ++i) terminal.Push(kDown);
  terminal.Push(kEsc);
  kit::ChoiceMenu(2);
  console.Present(true);
  return terminal.bytesWritten() - start;
}

void MenuBytesPerKey(benchmark::State& state) {
  const int moves = static_cast<int>(state.range(0));
  Pty pty;
  NcursesTerminal real(pty.slave, pty.slave, "xterm-256color");
  ScriptedTerminal terminal(real);
  Console console(terminal);
  InstallConsole(&console);
  uint64_t openBytes = 0, moveBytes = 0;
  for (auto _ : state) {
    shell::DrawMainScreen();
    kit::ParkCursor();
    console.Present(true);
    pty.Drain();
    // Opening the menu over the main screen; then, with its box already
    // there, the bar moved `moves` times.
    openBytes += MenuRun(console, terminal, 0);
    moveBytes += MenuRun(console, terminal, moves);
    pty.Drain();
  }
  InstallConsole(nullptr);
  double runs = static_cast<double>(state.iterations());
  state.counters["open_bytes"] = benchmark::Counter(static_cast<double>(openBytes) / runs);
  state.counters["bytes_per_move"] = benchmark::Counter(static_cast<double>(moveBytes) / (runs * moves));
  state.counters["screen_bytes_80x25"] = benchmark::Counter(80 * 25);
}
BENCHMARK(MenuBytesPerKey)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();

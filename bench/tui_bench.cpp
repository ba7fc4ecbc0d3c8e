// Bytes the real terminal backend sends for two small changes in the window
// framework: moving a window by one cell, and typing one character in an
// input line. Both should cost a few cells' worth, not a screen's.
#include <benchmark/benchmark.h>

#include <memory>

#include "scripted_pty_terminal.h"
#include "console/console.h"
#include "tui/app.h"
#include "tui/dialog.h"
#include "tui/text_field.h"
#include "tui/window.h"

namespace {

using bench_support::ScriptedPtyTerminal;

// One application on the pty; `change` alters something, and the counters
// report the bytes sent for the redraw that follows it.
template <class Setup, class Change>
void MeasureRedraws(benchmark::State& state, Setup setup, Change change) {
  ScriptedPtyTerminal terminal;
  platform::Console console(terminal);
  {
    tui::App app;
    auto target = setup(app);
    uint64_t start = terminal.bytesWritten();
    app.Paint();
    console.Present(true);
    const uint64_t firstScreen = terminal.bytesWritten() - start;
    uint64_t total = 0;
    int64_t count = 0;
    for (auto _ : state) {
      change(target, app, console);  // may redraw off the books first
      uint64_t before = terminal.bytesWritten();
      app.Paint();
      console.Present(true);
      total += terminal.bytesWritten() - before;
      ++count;
    }
    state.counters["bytes_per_change"] = count ? static_cast<double>(total) / static_cast<double>(count) : 0;
    state.counters["first_screen_bytes"] = static_cast<double>(firstScreen);
  }
}

void BM_MoveWindowOneCell(benchmark::State& state) {
  int step = 1;
  MeasureRedraws(
      state,
      [](tui::App& app) { return app.InsertWindow(std::make_unique<tui::Window>(tui::Area{10, 4, 40, 12}, "Moving")); },
      [&step](tui::Window* w, tui::App&, platform::Console&) {
        w->MoveTo(w->bounds().x + step, w->bounds().y);
        step = -step;
      });
}
BENCHMARK(BM_MoveWindowOneCell);

void BM_TypeOneCharacterInInputLine(benchmark::State& state) {
  MeasureRedraws(
      state,
      [](tui::App& app) {
        auto d = std::make_unique<tui::Dialog>(tui::Area{15, 5, 50, 8}, "Type");
        tui::TextField* field = d->Insert(std::make_unique<tui::TextField>(tui::Area{3, 3, 40, 1}, 200));
        app.InsertWindow(std::move(d));
        return field;
      },
      [](tui::TextField* field, tui::App& app, platform::Console& console) {
        if (field->text().size() >= 30) {
          field->SetText("");
          app.Paint();
          console.Present(true);
        }
        tui::Event e = tui::Event::Key(platform::MakeKeyCode(0x1E, 'a'));
        field->HandleEvent(e);
      });
}
BENCHMARK(BM_TypeOneCharacterInInputLine);

}  // namespace

BENCHMARK_MAIN();

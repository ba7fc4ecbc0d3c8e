// The editor's text at its largest (65,520 bytes): loading it from a file,
// replacing 5,000 matches in it at once, and typing one character in its
// middle. The gap buffer keeps each of these in the range of milliseconds
// or less. And keys as the user presses them in an editor window (each key
// handled and the window drawn): 260 PgDn from the top, and 1,000
// characters typed in the middle, in a file of 6,552 and of 65,520 bytes;
// the line index keeps the cost per key the same at both sizes; the same
// typing on the real terminal backend, screen output included. And pastes
// into the application, of 64 KB and of 1 MB.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_application.h"
#include "editor/editor_dialogs.h"
#include "editor/editor_session.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "editor/search_settings.h"
#include "editor/text_buffer.h"
#include "editor/text_editor.h"
#include "console/console.h"
#include "console/headless_terminal.h"
#include "console/input_decoder.h"
#include "console/screen.h"
#include "scripted_pty_terminal.h"
#include "tui/canvas.h"
#include "tui/commands.h"
#include "tui/events.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using editor::TextBuffer;
using editor::TextEditor;

constexpr int kMatches = 5000;

// 5,000 lines "a cat sat\r\n" (11 bytes), the rest filled with letters.
std::string LargestText() {
  std::string text;
  for (int i = 0; i < kMatches; ++i) text += "a cat sat\r\n";
  text.resize(TextBuffer::kMaxBytes, 'z');
  return text;
}

// Answers the Replace dialog with "cat" -> "dog", replace all, no prompting.
class ReplaceAllDialogs : public editor::EditorDialogs {
 public:
  bool AskReplace(std::string& find, std::string& replace, uint16_t& options) override {
    find = "cat";
    replace = "dog";
    options = editor::option::kReplaceAll;
    return true;
  }
};

void LoadLargestFile(benchmark::State& state) {
  const testing_support::TempDirectory dir(testing_support::TempDirectory::Use::kAside);
  const std::string path = dir / "largest.txt";
  std::ofstream(path, std::ios::binary) << LargestText();
  for (auto _ : state) {
    TextEditor editor;
    benchmark::DoNotOptimize(editor.Load(path));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * TextBuffer::kMaxBytes);
}
BENCHMARK(LoadLargestFile)->Unit(benchmark::kMicrosecond);

void ReplaceAllFiveThousandMatches(benchmark::State& state) {
  editor::EditorSession session;
  ReplaceAllDialogs dialogs;
  session.dialogs = &dialogs;
  const std::string text = LargestText();
  for (auto _ : state) {
    state.PauseTiming();
    TextEditor editor;
    editor.InsertText(text);
    editor.MoveTo(0);
    state.ResumeTiming();
    editor.Replace();
    benchmark::DoNotOptimize(editor.text().size());
  }
  state.counters["matches"] = kMatches;
}
BENCHMARK(ReplaceAllFiveThousandMatches)->Unit(benchmark::kMillisecond);

void InsertInTheMiddle(benchmark::State& state) {
  TextEditor editor;
  editor.InsertText(LargestText().substr(1));
  const size_t middle = editor.text().size() / 2;
  for (auto _ : state) {
    // The gap starts at the far end each time, so the insertion moves it
    // across half the text.
    state.PauseTiming();
    editor.MoveTo(editor.text().size());
    editor.DeleteBackward();
    state.ResumeTiming();
    editor.MoveTo(middle);
    editor.TypeChar('x');
  }
}
BENCHMARK(InsertInTheMiddle)->Unit(benchmark::kMicrosecond);

// Lines of 12 bytes ("line 000001" and CR LF, some with a tab or an
// accented letter) up to `bytes`.
std::string LinesOf(size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, i % 7 == 0 ? "\tl\xc3\xa9ne%02d\r\n" : "line %06d\r\n", i % 100000);
    text += line;
  }
  text.resize(bytes);
  return text;
}

// An editor window over the whole 80x25 screen, as the application opens
// it, with the file of the given size.
class KeyedWindow {
 public:
  explicit KeyedWindow(size_t bytes) : screen_(80, 25) {
    dir_ = (fs::temp_directory_path() / "quillon-bench-XXXXXX").string();
    if (mkdtemp(dir_.data()) == nullptr) return;
    std::string path = dir_ + "/keys.txt";
    std::ofstream(path, std::ios::binary) << LinesOf(bytes);
    window_ = std::make_unique<editor::EditorWindow>(tui::Area{0, 1, 80, 23}, path);
  }
  ~KeyedWindow() { fs::remove_all(dir_); }
  bool ok() const { return window_ != nullptr && window_->fileEditor()->loaded(); }
  TextEditor& editor() { return window_->fileEditor()->editor(); }

  // One key handled and the window drawn, as the application does.
  void Press(uint16_t code) {
    tui::Event e = tui::Event::Key(code);
    window_->fileEditor()->HandleEvent(e);
    tui::Canvas canvas(screen_, {0, 1}, {0, 0, 80, 25});
    window_->Draw(canvas);
    benchmark::DoNotOptimize(screen_.version());
  }

 private:
  std::string dir_;
  platform::Screen screen_;
  std::unique_ptr<editor::EditorWindow> window_;
};

// The time of one key, printed as "key=…" (seconds, scaled as it suits).
void PerKey(benchmark::State& state, int keysPerIteration) {
  state.counters["key"] = benchmark::Counter(static_cast<double>(state.iterations()) * keysPerIteration,
                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PageDown260Times(benchmark::State& state) {
  KeyedWindow window(static_cast<size_t>(state.range(0)));
  if (!window.ok()) return state.SkipWithError("no window");
  for (auto _ : state) {
    state.PauseTiming();
    window.editor().MoveTo(0);
    window.editor().ScrollTo(0, 0);
    state.ResumeTiming();
    for (int i = 0; i < 260; ++i) window.Press(tui::key::kPgDn);
  }
  PerKey(state, 260);
}
BENCHMARK(PageDown260Times)->Arg(6552)->Arg(TextBuffer::kMaxBytes)->Unit(benchmark::kMillisecond);

void Type1000InTheMiddle(benchmark::State& state) {
  KeyedWindow window(static_cast<size_t>(state.range(0)));
  if (!window.ok()) return state.SkipWithError("no window");
  const size_t middle = window.editor().text().size() / 2;
  for (auto _ : state) {
    state.PauseTiming();
    window.editor().MoveTo(middle);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) window.Press(static_cast<uint16_t>('a' + i % 26));
    state.PauseTiming();
    window.editor().Undo();  // the typing is one undo step
    state.ResumeTiming();
  }
  PerKey(state, 1000);
}
// The larger text is 1,000 bytes short of the limit, so the typing fills it.
BENCHMARK(Type1000InTheMiddle)->Arg(6552)->Arg(TextBuffer::kMaxBytes - 1000)->Unit(benchmark::kMillisecond);

// The same typing in the application on the real terminal backend (a pty):
// each key handled, the whole screen drawn, what changed compared and sent
// through ncurses. The time per key is what a user's terminal costs the
// program for it, input aside.
void Type1000OnTheTerminal(benchmark::State& state) {
  bench_support::ScriptedPtyTerminal terminal;
  platform::Console console(terminal);
  {
    const testing_support::TempDirectory dir(testing_support::TempDirectory::Use::kAside);
    const std::string path = dir / "keys.txt";
    std::ofstream(path, std::ios::binary) << LinesOf(TextBuffer::kMaxBytes - 1000);
    editor::EditorSession session;
    editor::EditorApplication app;
    editor::EditorWindow* window = app.OpenEditorWindow(path, true);
    TextEditor& editor = window->fileEditor()->editor();
    const size_t middle = editor.text().size() / 2;
    for (auto _ : state) {
      state.PauseTiming();
      editor.MoveTo(middle);
      state.ResumeTiming();
      for (int i = 0; i < 1000; ++i) {
        tui::Event e = tui::Event::Key(static_cast<uint16_t>('a' + i % 26));
        window->fileEditor()->HandleEvent(e);
        app.Paint();
        console.Present(true);
      }
      state.PauseTiming();
      editor.Undo();
      state.ResumeTiming();
    }
    PerKey(state, 1000);
    state.counters["bytes_per_key"] = static_cast<double>(terminal.bytesWritten()) /
                                      static_cast<double>(state.iterations() * 1000);
  }
}
BENCHMARK(Type1000OnTheTerminal)->Unit(benchmark::kMillisecond);

// A paste from the terminal of `bytes` bytes (lines of 41) into a new editor
// window of the application on the headless console: the keys arrive in
// one read, the text keeps its first 65,520 bytes and the box that refuses
// each later line takes the rest. The time grows with the paste, never with
// its square.
void PasteIntoTheEditor(benchmark::State& state) {
  std::string paste;
  while (paste.size() < static_cast<size_t>(state.range(0))) paste += "line of a long paste, 41 bytes with end\r\n";
  std::vector<platform::InputEvent> keys;
  platform::InputDecoder().Feed("\x1b[200~" + paste + "\x1b[201~", 0, keys);
  size_t kept = 0;
  for (auto _ : state) {
    platform::HeadlessTerminal terminal;
    platform::Console console(terminal);
    {
      editor::EditorSession session;
      editor::EditorApplication app;
      app.PutEvent(tui::Event::Command(tui::cmd::kNew));
      terminal.PushTypedAhead(keys);
      try {
        app.Run();
      } catch (const platform::HeadlessInputExhausted&) {
      }
      kept = app.EditorWindows().at(0)->fileEditor()->editor().text().size();
    }
  }
  state.counters["kept"] = static_cast<double>(kept);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(PasteIntoTheEditor)->Arg(TextBuffer::kMaxBytes)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// A small program that shows the window framework on a real terminal: a
// window, a dialog and a message box, with the menus and the status line.
// After Exit it offers another run, so that building and destroying the
// application more than once can be tried by hand and from tests.
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/ncurses_terminal.h"
#include "platform/program_exit.h"
#include "tui/app.h"
#include "tui/commands.h"
#include "tui/controls.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/file_dialogs.h"
#include "tui/history.h"
#include "tui/menus.h"
#include "tui/message_box.h"
#include "tui/status_bar.h"
#include "tui/text_field.h"
#include "tui/window.h"

namespace {

using namespace tui;

constexpr uint16_t kAsk = 200;
constexpr uint16_t kMessage = 201;

class DemoApp : public App {
 public:
  DemoApp() {
    std::vector<MenuItem> file{MenuItem::Item("~N~ew window", cmd::kNew),
                               MenuItem::Item("~O~pen...", cmd::kOpen, key::kF3, "F3"),
                               MenuItem::Item("~C~hange dir...", cmd::kChangeDir), MenuItem::Separator(),
                               MenuItem::Item("~D~OS shell", cmd::kDosShell),
                               MenuItem::Item("E~x~it", cmd::kQuit, key::kAltX, "Alt+X")};
    std::vector<MenuItem> dialogs{MenuItem::Item("~A~sk...", kAsk), MenuItem::Item("~M~essage", kMessage)};
    SetMenuBar(std::make_unique<MenuBar>(
        Area{}, std::vector<Menu>{{"~F~ile", file}, {"~D~ialogs", dialogs}, {"~W~indows", StandardWindowItems()}}));
    SetStatusBar(std::make_unique<StatusBar>(
        Area{}, std::vector<StatusItem>{{"~Alt-X~ Exit", key::kAltX, cmd::kQuit},
                                        {"~F3~ Open", key::kF3, cmd::kOpen},
                                        {"~Alt-F3~ Close", key::kAltF3, cmd::kClose},
                                        {"~F5~ Zoom", key::kF5, cmd::kZoom},
                                        {"~F6~ Next", key::kF6, cmd::kNext},
                                        {"~F10~ Menu", key::kF10, cmd::kMenu},
                                        {"", key::kCtrlF5, cmd::kResize}}));
    OpenWindow("Demo", "Welcome. F10 opens the menus; Ctrl+F5 moves this window with the arrows.");
  }

  void HandleEvent(Event& e) override {
    App::HandleEvent(e);
    if (e.type != EventType::kCommand) return;
    switch (e.command) {
      case cmd::kNew: {
        std::string n = std::to_string(++count_);
        OpenWindow("Window " + n, "Text of window " + n);
        break;
      }
      case cmd::kOpen: Open(); break;
      case cmd::kChangeDir: ChangeDirDialog(0).Execute(); break;
      case kAsk: Ask(); break;
      case kMessage: MessageBox("This is an information box.", mbox::kInformation | mbox::kOK); break;
      default: return;
    }
    e.Handled();
  }

  void OutOfMemory() override { MessageBox("Not enough memory for this operation.", mbox::kError | mbox::kOK); }

 private:
  void OpenWindow(const std::string& title, const std::string& text) {
    int n = static_cast<int>(desktop()->Windows().size());
    auto w = std::make_unique<Window>(Area{2 + 3 * n, 1 + n, 44, 10}, title);
    w->AddOptions(opt::kTileable);
    auto body = std::make_unique<TextBlock>(w->Interior(), text);
    body->SetFollow(follow::kRight | follow::kBottom);
    w->Insert(std::move(body));
    InsertWindow(std::move(w));
  }

  void Open() {
    FileDialog d("*.TXT", "Open file", "~N~ame", fdbutton::kOpen, 100);
    if (d.Execute() != cmd::kCancel) MessageBox("You chose " + d.fileName() + ".", mbox::kInformation | mbox::kOK);
  }

  void Ask() {
    Dialog d({0, 0, 46, 11}, "Ask");
    TextField* name = d.Insert(std::make_unique<TextField>(Area{3, 3, 30, 1}, 40));
    d.Insert(std::make_unique<Label>(Area{2, 2, 8, 1}, "~N~ame", name));
    d.Insert(std::make_unique<HistoryArrow>(Area{33, 3, 3, 1}, name, 1));
    CheckList* opts = d.Insert(std::make_unique<CheckList>(Area{3, 5, 24, 2},
                                                           std::vector<std::string>{"~L~oud", "~S~hort"}));
    d.Insert(std::make_unique<PushButton>(Area{8, 8, 10, 2}, "O~K~", cmd::kOK, button::kDefault));
    d.Insert(std::make_unique<PushButton>(Area{24, 8, 10, 2}, "Cancel", cmd::kCancel));
    d.CentreIn(desktop()->width(), desktop()->height());
    if (d.Execute() == cmd::kCancel) return;
    std::string text = "You typed: " + name->text();
    if (opts->Checked(0)) text += " (loud)";
    MessageBox(text, mbox::kInformation | mbox::kOK);
  }

  int count_ = 0;
};

// After a run: a plain line on the 80x25 screen, as the shell would draw it.
bool AnotherRun(int runs) {
  platform::SetTextColor(7);
  platform::SetBackground(0);
  platform::SetWindow(1, 1, 80, 25);
  platform::ClearWindow();
  platform::WriteText("Run " + std::to_string(runs) + " ended. Press R to run again, any other key to leave.");
  platform::TheConsole().DiscardWaitingKeys();
  uint8_t c = platform::ReadKeyCode();
  if (c == 0) platform::ReadKeyCode();
  return c == 'r' || c == 'R';
}

}  // namespace

int main() {
  std::unique_ptr<platform::NcursesTerminal> terminal;
  try {
    terminal = std::make_unique<platform::NcursesTerminal>();
  } catch (const std::runtime_error& error) {
    std::cerr << "tui_demo: " << error.what() << '\n';
    return 1;
  }
  int code = 0;
  {
    platform::Console console(*terminal);
    console.SetEndHandler(platform::EndProgramAsAsked);
    try {
      int runs = 0;
      do {
        DemoApp app;
        app.Run();
        ++runs;
      } while (AnotherRun(runs));
    } catch (const platform::ProgramExit& exit) {
      code = exit.code;
    }
  }
  return code;
}

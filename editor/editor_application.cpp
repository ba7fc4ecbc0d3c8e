#include "editor/editor_application.h"

#include <memory>
#include <new>

#include "editor/calculator_window.h"
#include "editor/editor_session.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "editor/standard_dialogs.h"
#include "editor/text_file.h"
#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/file_dialogs.h"
#include "tui/menus.h"
#include "tui/message_box.h"
#include "tui/status_bar.h"

namespace editor {

namespace {

namespace cmd = tui::cmd;
namespace key = tui::key;
using tui::MenuItem;

constexpr char kOutOfMemory[] = "Not enough memory for this operation.";

}  // namespace

std::unique_ptr<tui::MenuBar> MakeEditorMenuBar() {
  std::vector<MenuItem> file = tui::StandardFileItems();
  file.push_back(MenuItem::Separator());
  file.push_back(MenuItem::Item("Send to ~T~I-92\u2026", kSendTextCommand));
  std::vector<MenuItem> windows = tui::StandardWindowItems();
  windows.push_back(MenuItem::Separator());
  windows.push_back(MenuItem::Item("Ca~l~culator", kCalculatorCommand));
  std::vector<tui::Menu> menus = {
      {"~F~ile", file},
      {"~E~dit", tui::StandardEditItems()},
      {"~S~earch",
       {MenuItem::Item("~F~ind...", cmd::kFind), MenuItem::Item("~R~eplace...", cmd::kReplace),
        MenuItem::Item("~S~earch again", cmd::kSearchAgain)}},
      {"~W~indows", windows},
  };
  return std::make_unique<tui::MenuBar>(tui::Area{}, std::move(menus));
}

std::unique_ptr<tui::StatusBar> MakeEditorStatusLine() {
  return std::make_unique<tui::StatusBar>(
      tui::Area{}, std::vector<tui::StatusItem>{
                       {"~F2~ Save", key::kF2, cmd::kSave},
                       {"~F3~ Open", key::kF3, cmd::kOpen},
                       {"~Alt-F3~ Close", key::kAltF3, cmd::kClose},
                       {"~F5~ Zoom", key::kF5, cmd::kZoom},
                       {"~F6~ Next", key::kF6, cmd::kNext},
                       {"~F10~ Menu", key::kF10, cmd::kMenu},
                       {"", key::kCtrlF5, cmd::kResize},
                   });
}

EditorApplication::EditorApplication() {
  SetMenuBar(MakeEditorMenuBar());
  SetStatusBar(MakeEditorStatusLine());
  tui::DisableCommands({cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kUndo, cmd::kClear, cmd::kSave,
                        cmd::kSaveAs, cmd::kFind, cmd::kReplace, cmd::kSearchAgain, kSendTextCommand});
  SetEditorDialogs(&TheStandardDialogs());
  // Nothing of an earlier run's clipboard is reused.
  TextEditor::SetClipboard(nullptr);
  clipboardWindow_ = OpenEditorWindow("", false);
  if (clipboardWindow_ != nullptr) clipboardWindow_->BecomeClipboard();
}

void EditorApplication::HandleEvent(tui::Event& event) {
  App::HandleEvent(event);
  if (event.type != tui::EventType::kCommand) return;
  switch (event.command) {
    case cmd::kNew: OpenEditorWindow("", true); break;
    case cmd::kOpen: Open(); break;
    case cmd::kChangeDir: ChangeDir(); break;
    case kCalculatorCommand: OpenCalculator(); break;
    case cmd::kSaveAll: SaveAll(); break;
    case cmd::kCloseAll: CloseAll(); break;
    case kSendTextCommand: SendFrontText(); break;
    default: return;
  }
  event.Handled();
}

void EditorApplication::OutOfMemory() { tui::MessageBox(kOutOfMemory, tui::mbox::kError | tui::mbox::kOK); }

EditorWindow* EditorApplication::OpenEditorWindow(const std::string& fileName, bool visible) {
  // The full name, never cut: a cut path names another file.
  tui::Area bounds{0, 0, desktop()->width(), desktop()->height()};
  std::unique_ptr<EditorWindow> window;
  try {
    window = std::make_unique<EditorWindow>(bounds, FullPath(fileName));
  } catch (const std::bad_alloc&) {
    OutOfMemory();
    return nullptr;
  }
  if (!visible) window->Hide();
  return static_cast<EditorWindow*>(InsertWindow(std::move(window)));
}

std::vector<EditorWindow*> EditorApplication::EditorWindows() const {
  std::vector<EditorWindow*> found;
  for (tui::Window* w : desktop()->Windows()) {
    if (auto* e = dynamic_cast<EditorWindow*>(w); e != nullptr && e != clipboardWindow_) found.push_back(e);
  }
  return found;
}

void EditorApplication::Open() {
  tui::FileDialog dialog("*.TXT", "Open file", "~N~ame", tui::fdbutton::kOpen, kOpenHistory);
  if (dialog.Execute() == cmd::kCancel) return;
  OpenEditorWindow(dialog.fileName(), true);
}

void EditorApplication::ChangeDir() {
  tui::ChangeDirDialog dialog(0);
  dialog.Execute();
}

void EditorApplication::OpenCalculator() { InsertWindow(std::make_unique<CalculatorWindow>()); }

void EditorApplication::SaveAll() {
  for (EditorWindow* w : EditorWindows()) {
    TextEditor& text = w->fileEditor()->editor();
    if (text.modified() && !text.fileName().empty()) text.Save();
  }
}

void EditorApplication::CloseAll() {
  // Front to back, each asked as a close asks; Cancel stops there.
  std::vector<tui::Window*> windows = desktop()->Windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (*it == clipboardWindow_) continue;
    (*it)->Close();
    if ((*it)->owner() == desktop()) return;
  }
}

void EditorApplication::SendFrontText() {
  const auto& send = CurrentEditorSession().sendText;
  auto* window = dynamic_cast<EditorWindow*>(desktop()->current());
  if (!send || window == nullptr || window == clipboardWindow_) return;
  // The text as it stands in the window, saved or not.
  const TextEditor& text = window->fileEditor()->editor();
  const std::string& path = text.fileName();
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const std::string bytes = text.text().Text();
  LendConsole([&] { send(name, bytes); });
}

void RunEditorApplication() {
  EditorApplication application;
  application.Run();
}

}  // namespace editor

// Runs the editor application on the headless console, in a temporary
// directory, with the dialogs' texts recorded as they are shown.
#pragma once

#include <string>
#include <vector>

#include "editor/editor_application.h"
#include "editor/editor_session.h"
#include "editor/standard_dialogs.h"
#include "console/headless_terminal.h"
#include "support/console_fixture.h"
#include "support/files.h"
#include "support/scripted_run.h"
#include "support/temp_directory.h"
#include "tui/events.h"

namespace editor_testing {

// Running out of scripted input inside a dialog unwinds it (see
// RunUntilKeysRunOut), so a flow through dialogs is scripted whole first.

// The standard dialogs, remembering each text they show.
class RecordingDialogs : public editor::StandardDialogs {
 public:
  void Report(editor::EditorMessage message, const std::string& path) override {
    shown.push_back(editor::MessageText(message, path));
    StandardDialogs::Report(message, path);
  }
  editor::Answer Ask(editor::EditorQuestion question, const std::string& path) override {
    shown.push_back(editor::QuestionText(question, path));
    return StandardDialogs::Ask(question, path);
  }
  std::vector<std::string> shown;
};

class EditorAppTest : public testing_support::ConsoleTest {
 protected:
  // Starts an application and puts the recording dialogs in.
  std::unique_ptr<editor::EditorApplication> Start() {
    auto app = std::make_unique<editor::EditorApplication>();
    editor::SetEditorDialogs(&dialogs);
    return app;
  }

  void Key(uint16_t code, uint8_t shift = platform::kShiftNone) { terminal.PushKey(code, shift); }
  void Alt(char letter) { Key(tui::key::AltLetter(letter), platform::kAlt); }
  void Type(const std::string& text) { terminal.PushText(text); }
  void TypeUtf8(const std::string& text) { terminal.PushUtf8(text); }
  // A command queued ahead of all scripted input (use it before any keys).
  void Command(editor::EditorApplication& app, uint16_t command) {
    app.PutEvent(tui::Event::Command(command));
  }
  // A menu item chosen by keys, in order with the other scripted input:
  // Alt+the menu's letter, then the item's letter.
  void Menu(char menu, char item) {
    Alt(menu);
    Type(std::string(1, item));
  }
  void Click(int x, int y) {  // 1-based screen cell, as Row() counts
    platform::MouseEvent m;
    m.x = x - 1;
    m.y = y - 1;
    m.buttons = 1;
    terminal.Push(platform::InputEvent::Mouse(m));
    m.action = platform::MouseEvent::kRelease;
    m.buttons = 0;
    terminal.Push(platform::InputEvent::Mouse(m));
  }
  // Every screen row joined with newlines, for looking for texts.
  std::string ScreenText() {
    std::string all;
    for (int row = 1; row <= screen().height(); ++row) all += Row(row, 1, screen().width()) + "\n";
    return all;
  }
  bool OnScreen(const std::string& text) { return ScreenText().find(text) != std::string::npos; }

  editor::EditorSession session;
  testing_support::TempDirectory dir;
  RecordingDialogs dialogs;
};

}  // namespace editor_testing

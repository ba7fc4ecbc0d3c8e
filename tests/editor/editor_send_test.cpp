// "Send to TI-92…" in the File menu: the front window's text as it stands,
// unsaved, goes to the program's text send (here a recording hook) on the
// 80x25 text screen the editor lends it; the editor comes back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/calculator_window.h"
#include "editor/editor_application.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "editor_app_fixture.h"
#include "tui/commands.h"
#include "tui/menus.h"

namespace {

namespace cmd = tui::cmd;
namespace key = tui::key;
using editor_testing::EditorAppTest;
using testing_support::ReadFile;
using testing_support::RunUntilKeysRunOut;
using testing_support::WriteFile;

class EditorSendTest : public EditorAppTest {
 protected:
  struct Sent {
    std::string name, text;
    int width, height;
    bool mouse;
    bool operator==(const Sent&) const = default;
  };
  void RecordSends() {
    session.sendText = [this](const std::string& name, const std::string& text) {
      sent.push_back({name, text, screen().width(), screen().height(), terminal.mouseReporting()});
    };
  }
  std::vector<Sent> sent;
};

TEST_F(EditorSendTest, TheFrontWindowsUnsavedTextGoesOutOnTheTextScreen) {
  WriteFile("hello.txt", "first\r\n");
  terminal.SetSize(100, 30);
  RecordSends();
  auto app = Start();
  Key(key::kF3);
  Type("hello.txt");
  Key(key::kEnter);
  Type("new ");
  Menu('f', 't');
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_EQ(sent, (std::vector<Sent>{{"hello.txt", "new first\r\n", 80, 25, false}}));
  EXPECT_EQ(ReadFile("hello.txt"), "first\r\n") << "nothing saved";
  const editor::TextEditor& text = app->EditorWindows().back()->fileEditor()->editor();
  EXPECT_TRUE(text.modified());
  EXPECT_EQ(screen().width(), 100);
  EXPECT_EQ(screen().height(), 30);
  EXPECT_TRUE(terminal.mouseReporting());
  EXPECT_TRUE(OnScreen(dir / "hello.txt")) << "the window's title drawn again";
}

TEST_F(EditorSendTest, AnUntitledTextGoesOutWithNoNameToOffer) {
  RecordSends();
  auto app = Start();
  Command(*app, cmd::kNew);
  Type("abc");
  Menu('f', 't');
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_EQ(sent, (std::vector<Sent>{{"", "abc", 80, 25, false}}));
}

TEST_F(EditorSendTest, TheItemIsLastInTheFileMenuAndDimmedWithoutAWindowOrASend) {
  auto app = Start();
  const auto& file = app->menuBar()->menus()[0].items;
  EXPECT_EQ(file.back().text, "Send to ~T~I-92\xe2\x80\xa6");
  EXPECT_EQ(file.back().command, editor::kSendTextCommand);
  EXPECT_TRUE(file[file.size() - 2].separator());
  EXPECT_FALSE(tui::CommandEnabled(editor::kSendTextCommand)) << "no window";
  Command(*app, cmd::kNew);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_FALSE(tui::CommandEnabled(editor::kSendTextCommand)) << "no send to call";
  RecordSends();
  Type("x");
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_TRUE(tui::CommandEnabled(editor::kSendTextCommand));
  Command(*app, editor::kCalculatorCommand);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_FALSE(tui::CommandEnabled(editor::kSendTextCommand)) << "a calculator in front";
}

}  // namespace

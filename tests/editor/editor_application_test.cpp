#include "editor/editor_application.h"

#include <gtest/gtest.h>

#include "editor/calculator_window.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "editor_app_fixture.h"
#include "tui/colors.h"
#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/menus.h"
#include "tui/status_bar.h"

namespace {

namespace cmd = tui::cmd;
namespace key = tui::key;
using editor_testing::EditorAppTest;
using testing_support::RunUntilKeysRunOut;

TEST_F(EditorAppTest, MenuBarAndStatusLine) {
  auto app = Start();
  terminal.PushKey(key::kF10);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  // The File menu pulled down over the desktop; with no window open, the
  // saving items and the send are dimmed, and so is F2 on the status line.
  std::string desk;
  for (int col = 0; col < 80; ++col) desk += "░";
  EXPECT_TRUE(ScreenIs({
      .text = {"  File  Edit  Search  Windows",
               "░┌──────────────────────────┐░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░│  New                     │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░│  Open...             F3  │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░│  Save                F2  │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░│  Save as...              │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░│  Save all                │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░├──────────────────────────┤░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░│  Change dir...           │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░│  DOS shell               │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░│  Exit             Alt+X  │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░├──────────────────────────┤░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░│  Send to TI-92…          │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               "░└──────────────────────────┘░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
               desk, desk, desk, desk, desk, desk, desk, desk, desk, desk,
               " F2 Save  F3 Open  Alt-F3 Close  F5 Zoom  F6 Next  F10 Menu"},
      .colors = {"mskssssmhmmmmmhmmmmmmmhm",
                 "bmmmmmmmmmmmmmmmmmmmmmmmmmmmmb",
                 "bmssksssssssssssssssssssssssmb",
                 "bmmmhmmmmmmmmmmmmmmmmmmmmmmmmb",
                 "bmddddddddddddddddddddddddddmb",
                 "bmddddddddddddddddddddddddddmb",
                 "bmmmmmmmmmhmmmmmmmmmmmmmmmmmmb",
                 "bmmmmmmmmmmmmmmmmmmmmmmmmmmmmb",
                 "bmmmhmmmmmmmmmmmmmmmmmmmmmmmmb",
                 "bmmmhmmmmmmmmmmmmmmmmmmmmmmmmb",
                 "bmmmmhmmmmmmmmmmmmmmmmmmmmmmmb",
                 "bmmmmmmmmmmmmmmmmmmmmmmmmmmmmb",
                 "bmddddddddddddddddddddddddddmb",
                 "bmmmmmmmmmmmmmmmmmmmmmmmmmmmmb",
                 "b", "b", "b", "b", "b", "b", "b", "b", "b", "b",
                 "mdddddddmmhhmmmmmmmhhhhhhmmmmmmmmhhmmmmmmmhhmmmmmmmhhhm"},
      .legend = {{'b', 0x17}, {'m', 0x70}, {'h', 0x74}, {'s', 0x20}, {'k', 0x24}, {'d', 0x78}},
  }));
}

TEST_F(EditorAppTest, MenuTables) {
  auto app = Start();
  const auto& menus = app->menuBar()->menus();
  ASSERT_EQ(menus.size(), 4u);
  std::vector<std::string> search, windows;
  for (const auto& item : menus[2].items) search.push_back(item.text);
  for (const auto& item : menus[3].items) windows.push_back(item.text);
  EXPECT_EQ(menus[2].title, "~S~earch");
  EXPECT_EQ(search, (std::vector<std::string>{"~F~ind...", "~R~eplace...", "~S~earch again"}));
  EXPECT_EQ(menus[2].items[0].command, cmd::kFind);
  EXPECT_EQ(menus[2].items[2].command, cmd::kSearchAgain);
  EXPECT_EQ(windows.back(), "Ca~l~culator");
  EXPECT_EQ(menus[3].items.back().command, editor::kCalculatorCommand);
  EXPECT_TRUE(menus[3].items[menus[3].items.size() - 2].separator());
  const auto& status = app->statusBar()->items();
  ASSERT_EQ(status.size(), 7u);
  EXPECT_EQ(status[6].text, "");
  EXPECT_EQ(status[6].key, key::kCtrlF5);
  EXPECT_EQ(status[6].command, cmd::kResize);
  EXPECT_EQ(status[5].command, cmd::kMenu);
}

const uint16_t kEditing[] = {cmd::kCut,  cmd::kCopy,   cmd::kPaste, cmd::kUndo,    cmd::kClear,
                             cmd::kSave, cmd::kSaveAs, cmd::kFind,  cmd::kReplace, cmd::kSearchAgain};

std::vector<uint16_t> Enabled() {
  std::vector<uint16_t> on;
  for (uint16_t c : kEditing) {
    if (tui::CommandEnabled(c)) on.push_back(c);
  }
  return on;
}

TEST_F(EditorAppTest, EditingCommandsFollowTheActiveEditor) {
  auto app = Start();
  EXPECT_TRUE(Enabled().empty());
  EXPECT_TRUE(tui::CommandEnabled(cmd::kSaveAll));
  EXPECT_TRUE(tui::CommandEnabled(cmd::kCloseAll));
  const std::vector<uint16_t> always = {cmd::kSave, cmd::kSaveAs, cmd::kFind, cmd::kReplace,
                                        cmd::kSearchAgain};
  struct Step {
    const char* name;
    std::function<void()> script;
    std::vector<uint16_t> extra;  // enabled besides the always-on ones
  } steps[] = {
      {"new window", [&] { Command(*app, cmd::kNew); }, {}},
      {"typed", [&] { Type("hello"); }, {cmd::kUndo}},
      {"selected", [&] { Key(key::kLeft, platform::kShift); },
       {cmd::kCut, cmd::kCopy, cmd::kUndo, cmd::kClear}},
      {"copied", [&] { Key(key::kCtrlIns, platform::kCtrl); },
       {cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kUndo, cmd::kClear}},
      {"moved", [&] { Key(key::kHome); }, {cmd::kPaste, cmd::kUndo}},
  };
  for (const auto& step : steps) {
    step.script();
    EXPECT_FALSE(RunUntilKeysRunOut(*app));
    std::vector<uint16_t> expected;
    for (uint16_t c : kEditing) {
      bool on = std::find(always.begin(), always.end(), c) != always.end() ||
                std::find(step.extra.begin(), step.extra.end(), c) != step.extra.end();
      if (on) expected.push_back(c);
    }
    EXPECT_EQ(Enabled(), expected) << step.name;
  }
  // A calculator in front: no editor is active.
  Command(*app, editor::kCalculatorCommand);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_TRUE(Enabled().empty());
  // Dimmed in the menu: the Edit menu over a calculator.
  Alt('e');
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  int row = 0;
  for (int r = 2; r < 10; ++r) {
    if (Row(r).find("Cut") != std::string::npos) row = r;
  }
  ASSERT_NE(row, 0);
  int column = static_cast<int>(Row(row).find("Cut") + 1);
  EXPECT_EQ(AttrAt(column, row), tui::MenuColorTable().disabled);
}

TEST_F(EditorAppTest, ExitWithAChangedUntitledWindow) {
  auto app = Start();
  Command(*app, cmd::kNew);
  Type("x");
  Alt('x');
  Key(key::kEsc);  // Cancel: the application stays
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Save untitled file?"});
  EXPECT_EQ(app->EditorWindows().size(), 1u);
  Alt('x');
  Alt('n');
  EXPECT_TRUE(RunUntilKeysRunOut(*app));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(EditorAppTest, ExitStoppedByOneWindowLeavesTheOthersChanged) {
  auto app = Start();
  Command(*app, cmd::kNew);
  Command(*app, cmd::kNew);
  Type("second");
  Key(key::kF6);
  Type("first");
  Alt('x');
  Alt('n');        // the first window may go unsaved
  Key(key::kEsc);  // the second stops the exit
  Alt('x');
  Alt('n');
  Alt('n');
  EXPECT_TRUE(RunUntilKeysRunOut(*app));
  EXPECT_EQ(dialogs.shown, std::vector<std::string>(4, "Save untitled file?"));
}

TEST_F(EditorAppTest, ACalculatorOpensAtItsPlaceEachTime) {
  auto app = Start();
  Command(*app, editor::kCalculatorCommand);
  Command(*app, editor::kCalculatorCommand);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  std::vector<editor::CalculatorWindow*> calculators;
  for (tui::Window* w : app->desktop()->Windows()) {
    if (auto* c = dynamic_cast<editor::CalculatorWindow*>(w)) calculators.push_back(c);
  }
  ASSERT_EQ(calculators.size(), 2u);
  EXPECT_EQ(calculators[0]->bounds(), (tui::Area{5, 3, 24, 15}));
  EXPECT_EQ(calculators[1]->bounds(), (tui::Area{5, 3, 24, 15}));
  EXPECT_NE(calculators[0]->display(), calculators[1]->display());
  EXPECT_TRUE(calculators[1]->IsFocused());
}

}  // namespace

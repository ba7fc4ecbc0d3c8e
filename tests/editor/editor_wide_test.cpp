// Characters a terminal draws two columns wide (CJK, emoji) in an editor
// window: drawn in two cells, passed over by the cursor as one character,
// counted as two columns, and kept byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "editor_app_fixture.h"
#include "tui/commands.h"

namespace {

namespace cmd = tui::cmd;
namespace key = tui::key;
using editor_testing::EditorAppTest;
using testing_support::RunUntilKeysRunOut;

const char kText[] = "a\xe4\xb8\xad" "b\xf0\x9f\x98\x80" "c";  // a中b😀c

class EditorWideTest : public EditorAppTest {
 protected:
  const editor::TextEditor& Front(editor::EditorApplication& app) {
    return app.EditorWindows().back()->fileEditor()->editor();
  }
};

// The window after Home and Right: 中 and 😀 each in two cells, the cursor
// on the first cell of 中, the indicator at column 2.
TEST_F(EditorWideTest, AWideCharacterIsDrawnInTwoCellsWithTheCursorOverIt) {
  auto app = Start();
  Command(*app, cmd::kNew);
  TypeUtf8(kText);
  Key(key::kHome);
  Key(key::kRight);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_TRUE(ScreenIs({
      .text = {"  File  Edit  Search  Windows",
               "╔═[■]══════════════════════════════ Untitled ══════════════════════════════[↑]═╗",
               "║a中b😀c                                                                       ▲",
               "║                                                                              ■",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▒",
               "║                                                                              ▼",
               "╚══*1:2 ════════◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►─┘",
               " F2 Save  F3 Open  Alt-F3 Close  F5 Zoom  F6 Next  F10 Menu"},
      .colors = {"mmhmmmmmhmmmmmhmmmmmmmhm",
                 "bbbibbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbib",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bbbbbbbbbbbbbbbbssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssi",
                 "mhhmmmmmmmhhmmmmmmmhhhhhhmmmmmmmmhhmmmmmmmhhmmmmmmmhhhm"},
      // Window: frame b, its icons i, text w, scroll bars s. Menu bar and
      // status line: m, hotkey h.
      .legend = {{'b', 0x1F}, {'i', 0x1A}, {'w', 0x1E}, {'s', 0x31}, {'m', 0x70}, {'h', 0x74}},
  }));
  EXPECT_EQ(screen().cursorCol(), 2);
  EXPECT_EQ(screen().cursorRow(), 2);
  EXPECT_TRUE(screen().At(2, 2).wide());
}

// Right and Left step over a wide character as over any other, and the
// cursor's cell and the indicator count its two columns.
TEST_F(EditorWideTest, TheCursorMovesOverAWideCharacterAsOne) {
  auto app = Start();
  Command(*app, cmd::kNew);
  TypeUtf8(kText);
  Key(key::kHome);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  struct Step {
    uint16_t key;
    size_t pos;  // in the text's bytes
    int cell;    // the cursor's screen column, 0-based (the frame is 0)
  } steps[] = {
      {key::kRight, 1, 2}, {key::kRight, 4, 4}, {key::kRight, 5, 5}, {key::kRight, 9, 7},
      {key::kRight, 10, 8}, {key::kLeft, 9, 7}, {key::kLeft, 5, 5}, {key::kLeft, 4, 4},
      {key::kLeft, 1, 2}, {key::kEnd, 10, 8},
  };
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_FALSE(RunUntilKeysRunOut(*app));
    EXPECT_EQ(Front(*app).cursor(), s.pos) << "key " << s.key;
    EXPECT_EQ(screen().cursorCol(), s.cell) << "at " << s.pos;
    EXPECT_TRUE(OnScreen("*1:" + std::to_string(s.cell) + " ")) << "at " << s.pos;
  }
  EXPECT_EQ(Front(*app).text().Text(), kText) << "every byte as typed";
}

// Scrolled so that the view starts on the second half of a wide character:
// that half shows as a blank, as does a first half the right edge cuts.
TEST_F(EditorWideTest, AWideCharacterCutByTheViewShowsItsHalfAsABlank) {
  std::string line;
  for (int i = 0; i < 40; ++i) line += "\xe4\xb8\xad";  // 中, 80 columns in all
  auto app = Start();
  Command(*app, cmd::kNew);
  TypeUtf8(line);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  std::string shown;
  for (int i = 0; i < 38; ++i) shown += "\xe4\xb8\xad";
  EXPECT_EQ(screen().RowUtf8(2), "\xe2\x95\x91 " + shown + " \xe2\x96\xb2");  // ║ 中…中 ▲
  Key(key::kLeft);
  Key(key::kLeft);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_EQ(screen().cursorCol(), 74) << "the view stays; the cursor two characters back";
  Key(key::kHome);
  Key(key::kRight);  // the view from column 0: the 40th 中 is not shown
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_EQ(screen().RowUtf8(2), "\xe2\x95\x91" + shown + "\xe4\xb8\xad\xe2\x96\xb2");
}

}  // namespace

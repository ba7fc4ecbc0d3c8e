// A paste from the terminal into an editor window: it arrives in one read,
// as keys, and is kept up to the size limit exactly as the same keys typed
// one by one would be. A key the full text refuses brings up the
// out-of-memory box, which takes the pasted keys until a line end presses
// its OK; the next key that still fits goes in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "editor_app_fixture.h"
#include "console/input_decoder.h"
#include "tui/commands.h"

namespace {

using editor::TextBuffer;
using editor_testing::EditorAppTest;
using testing_support::RunUntilKeysRunOut;

class EditorPasteTest : public EditorAppTest {
 protected:
  // The keys a terminal's bracketed paste of `text` gives, all in one read.
  void Paste(const std::string& text) {
    std::vector<platform::InputEvent> keys;
    platform::InputDecoder decoder;
    decoder.Feed("\x1b[200~" + text + "\x1b[201~", 0, keys);
    terminal.PushTypedAhead(keys);
  }
};

TEST_F(EditorPasteTest, KeepsWhatFitsAsTypedKeysWould) {
  auto app = Start();
  Command(*app, tui::cmd::kNew);
  // One byte short of the limit, "é" (two bytes) is refused; "x" goes to the
  // box and the line end closes it; "y" fills the last byte; "z" and "w" are
  // refused in turn.
  Paste(std::string(TextBuffer::kMaxBytes - 1, 'a') + "\xc3\xa9x\r\nyz\r\nw");
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  ASSERT_EQ(app->EditorWindows().size(), 1u);
  const TextBuffer& text = app->EditorWindows()[0]->fileEditor()->editor().text();
  EXPECT_EQ(text.Text(), std::string(TextBuffer::kMaxBytes - 1, 'a') + "y");
  EXPECT_EQ(dialogs.shown, std::vector<std::string>(3, "Not enough memory for this operation."));
  EXPECT_TRUE(OnScreen("Not enough memory"));  // the last one still open
}

TEST_F(EditorPasteTest, AMegabyteKeepsTheFirstLinesUpToTheLimit) {
  auto app = Start();
  Command(*app, tui::cmd::kNew);
  const std::string line = "line of a long paste, 41 bytes with end\r\n";
  std::string paste;
  while (paste.size() < (1u << 20)) paste += line;
  Paste(paste);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  const TextBuffer& text = app->EditorWindows()[0]->fileEditor()->editor().text();
  // 1,598 lines and "li" fill the text; every later key is refused or taken
  // by the box, whose OK each line end presses.
  EXPECT_EQ(text.size(), TextBuffer::kMaxBytes);
  EXPECT_EQ(text.Text(), paste.substr(0, TextBuffer::kMaxBytes));
}

}  // namespace

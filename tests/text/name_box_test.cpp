// The "Var name" box, seen while the name is typed. No calculator is on the
// cable: a key press ends the wait for its answer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tilink/link.h"
#include "platform/byte_file.h"
#include "console/console.h"
#include "support/console_fixture.h"
#include "support/key_link.h"
#include "support/temp_directory.h"
#include "screens/text_sends.h"

namespace {

class TextNameBox : public testing_support::ConsoleTest {
 protected:
  testing_support::TempDirectory dir;
  testing_support::KeyLink link;
};

TEST_F(TextNameBox, FramedBlueBoxWithThePromptAndTheTypedName) {
  std::ofstream("in.txt") << "x";

  std::string rows[6];
  uint8_t inside = 0, frame = 0;
  terminal.atWait = [&](int wait) {
    if (wait != 4) return;  // "abc" typed, Enter awaited
    for (int r = 9; r <= 14; ++r) rows[r - 9] = Row(r, 29, 51);
    inside = console.screen().At(39, 12).attr;
    frame = console.screen().At(28, 8).attr;
  };
  terminal.PushText("abc\r");
  terminal.PushAfterPolls(1, platform::InputEvent::Char('q'));
  platform::ByteFile file;
  file.OpenForReading("in.txt");
  screens::SendTextFile(link, file);

  const std::string edge(21, '\xCD');
  EXPECT_EQ(rows[0], "\xC9" + edge + "\xBB");
  EXPECT_EQ(rows[1], "\xBA       Var name      \xBA");
  EXPECT_EQ(rows[2], "\xBA" "abc" + std::string(18, ' ') + "\xBA");
  EXPECT_EQ(rows[3], "\xBA" + std::string(21, ' ') + "\xBA");
  EXPECT_EQ(rows[4], "\xBA" + std::string(21, ' ') + "\xBA");
  EXPECT_EQ(rows[5], "\xC8" + edge + "\xBC");
  EXPECT_EQ(inside, 0x1F);
  EXPECT_EQ(frame, 0x1F);
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(Row(4, 1, 26), "   Testing TI 92 ...      ");
}

// The box offers the name the file gives; Enter takes it. Esc erases it and
// a second Esc leaves: nothing is sent and the send screen never opens.
TEST_F(TextNameBox, OffersTheFilesNameAndEscOnTheEmptyLineLeaves) {
  std::ofstream("hello.txt") << "x";
  std::string offered;
  terminal.atWait = [&](int wait) {
    if (wait == 1) offered = ShownRow(11, 30, 50);
  };
  terminal.PushText("\x1b\x1b");
  platform::ByteFile file;
  file.OpenForReading("hello.txt");
  screens::SendTextFile(link, file);
  EXPECT_EQ(offered, "hello" + std::string(16, ' '));
  EXPECT_EQ(ShownRow(11, 30, 50), std::string(21, ' '));
  EXPECT_NE(Row(1, 1, 18), " SEND TEXT to TI92");
  EXPECT_FALSE(link.stopped());
  EXPECT_TRUE(terminal.scriptEmpty());
}

}  // namespace

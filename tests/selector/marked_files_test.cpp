// Marking files in the selector: Space and Ins mark the file under the bar
// and move the bar on, marked lines are yellow, row 25 counts them; Enter
// gives them in list order, and the bar is back where it was next time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/keys.h"
#include "selector/select_file.h"
#include "support/console_fixture.h"
#include "support/files.h"
#include "support/scripted_run.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using platform::InputEvent;
using Names = std::vector<std::string>;

InputEvent Extended(uint8_t scanCode) { return InputEvent::Key(platform::MakeKeyCode(scanCode, 0)); }
InputEvent Char(char c) { return InputEvent::Char(static_cast<uint8_t>(c)); }
const InputEvent kDown = Extended(platform::scan::kDown), kUp = Extended(platform::scan::kUp),
                 kIns = Extended(platform::scan::kIns), kEnd = Extended(platform::scan::kEnd),
                 kSpace = Char(' '), kEnter = Char('\r'), kEsc = Char(0x1B);

class MarkedFilesTest : public testing_support::ConsoleTest {
 protected:
  MarkedFilesTest() {
    testing_support::WriteFile("a.txt", "abc");
    testing_support::WriteFile("b.txt", "hello");
    testing_support::WriteFile("c.txt", std::string(1234, 'c'));
  }
  void Press(std::initializer_list<InputEvent> keys) {
    for (const InputEvent& key : keys) terminal.Push(key);
  }
  Names Select() { return selector::SelectFiles(kit::SendKind::kText, place); }
  // Text colour of each list row from row 2 (<PARENT>, a, b, c).
  std::vector<int> Colors() {
    std::vector<int> colors;
    for (int row = 2; row <= 5; ++row) colors.push_back(AttrAt(1, row));
    return colors;
  }
  std::string Row25() { return Row(25, 1, 79); }
  static std::string Padded(const std::string& s) { return s + std::string(79 - s.size(), ' '); }

  testing_support::TempDirectory dir{testing_support::TempDirectory::Use::kNestedWork};
  selector::SelectorPlace place;
};

TEST_F(MarkedFilesTest, SpaceAndInsMarkInYellowAndRow25CountsThem) {
  Press({kDown, kSpace, kIns});  // a and b marked, the bar on c
  EXPECT_FALSE(testing_support::RunUntilKeysRunOut([&] { Select(); }));
  EXPECT_EQ(Colors(), (std::vector<int>{0x0D, 0x0E, 0x0E, 0x0F}));
  EXPECT_EQ(Row25(), Padded("2 files marked: 8 bytes"));
  EXPECT_EQ(AttrAt(1, 25), 0x07);

  // Then c marked too (the bar stays on the last entry), and b unmarked.
  Press({kDown, kSpace, kIns, kSpace, kUp, kSpace});
  EXPECT_FALSE(testing_support::RunUntilKeysRunOut([&] { Select(); }));
  EXPECT_EQ(Colors(), (std::vector<int>{0x0D, 0x0E, 0x09, 0x0F}));
  EXPECT_EQ(Row25(), Padded("2 files marked: 1,237 bytes"));
}

TEST_F(MarkedFilesTest, EnterGivesTheMarkedInListOrderOrTheFileUnderTheBar) {
  struct Case {
    const char* what;
    std::vector<InputEvent> keys;
    Names picked;
  } cases[] = {
      {"c marked, then a", {kEnd, kSpace, kUp, kUp, kSpace, kEnter}, {"a.txt", "c.txt"}},
      {"none marked", {kDown, kDown, kEnter}, {"b.txt"}},
      {"marked and unmarked", {kDown, kSpace, kUp, kSpace, kEnter}, {"b.txt"}},
      {"a directory takes no mark", {kSpace, kDown, kEnter}, {"a.txt"}},
      {"Esc", {kDown, kSpace, kEsc}, {}},
  };
  for (const Case& c : cases) {
    place = {};
    for (const InputEvent& key : c.keys) terminal.Push(key);
    EXPECT_EQ(Select(), c.picked) << c.what;
    EXPECT_TRUE(terminal.scriptEmpty()) << c.what;
  }
}

TEST_F(MarkedFilesTest, TheBarIsBackWhereItWasInTheSameDirectoryOnly) {
  Press({kDown, kDown, kEnter});
  EXPECT_EQ(Select(), Names{"b.txt"});
  Press({kEnter});
  EXPECT_EQ(Select(), Names{"b.txt"}) << "the bar where it was";
  EXPECT_EQ(Colors(), (std::vector<int>{0x0D, 0x09, 0x0F, 0x09}));

  fs::remove("b.txt");
  fs::remove("c.txt");
  Press({kEnter});
  EXPECT_EQ(Select(), Names{"a.txt"}) << "within the list as it is now";

  fs::create_directory("sub");
  testing_support::WriteFile("sub/z.txt", "z");
  Press({kEnter, kDown, kEnter});  // the bar on the second entry, now sub; then z.txt
  EXPECT_EQ(Select(), Names{"z.txt"});
  fs::current_path("..");
  Press({kEsc});
  EXPECT_EQ(Select(), Names{});
  EXPECT_EQ(AttrAt(1, 2), 0x0F) << "another directory: the bar on its first entry";
}

TEST_F(MarkedFilesTest, TheSingleFileSelectorMarksNothing) {
  Press({kDown, kSpace, kDown, kEnter});
  EXPECT_EQ(selector::SelectFile(kit::SendKind::kText), "b.txt");
}

}  // namespace

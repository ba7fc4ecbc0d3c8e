#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/console_fixture.h"
#include "console/console.h"
#include "console/keys.h"
#include "selector/select_file.h"
#include "support/files.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using platform::InputEvent;
using platform::MakeKeyCode;
using testing_support::WriteFile;
namespace scan = platform::scan;

InputEvent Extended(uint8_t scanCode) { return InputEvent::Key(MakeKeyCode(scanCode, 0)); }
InputEvent Char(char c) { return InputEvent::Char(static_cast<uint8_t>(c)); }

class SelectFileTest : public testing_support::ConsoleTest {
 protected:
  void Press(std::initializer_list<InputEvent> keys) {
    for (const InputEvent& key : keys) terminal.Push(key);
  }
  std::string Blank(size_t n) { return std::string(n, ' '); }

  testing_support::TempDirectory dir{testing_support::TempDirectory::Use::kNestedWork};
};

TEST_F(SelectFileTest, ListingLineByLineAndByColor) {
  fs::create_directory("sub");
  WriteFile("a.txt", "");
  WriteFile("B.TXT", "x");
  ::chmod("B.TXT", 0444);
  WriteFile("skip.doc", "x");
  for (const char* name : {"sub", "a.txt", "B.TXT"}) testing_support::SetLocalTime(name, 2024, 3, 7, 9, 5, 30);
  testing_support::SetLocalTime(dir.root(), 2023, 11, 25, 18, 0, 2);
  Press({Char(0x1B)});

  EXPECT_EQ(selector::SelectFile(kit::SendKind::kText), "");
  std::string cwd = fs::current_path().string();
  ASSERT_LE(cwd.size(), 30u);
  EXPECT_EQ(Row(1), "[ENTER] to select a file" + Blank(26) + cwd + Blank(30 - cwd.size()));
  EXPECT_EQ(AttrAt(1, 1), 0x07);
  EXPECT_EQ(AttrAt(51, 1), 0x0F);
  EXPECT_EQ(Row(2, 1, 63), "<PARENT>     <REP>    D           0 octet  18:00:02  25/11/2023");
  EXPECT_EQ(Row(3, 1, 63), "sub          <REP>    D           0 octet   9:05:30   7/03/2024");
  EXPECT_EQ(Row(4, 1, 63), "B        TXT       A R            1 octets  9:05:30   7/03/2024");
  EXPECT_EQ(Row(5, 1, 63), "a        txt       A              0 octet   9:05:30   7/03/2024");
  const uint8_t colors[] = {0x0F, 0x0D, 0x09, 0x09};
  for (int row = 2; row <= 5; ++row) {
    EXPECT_EQ(Row(row, 64), Blank(17)) << row;
    for (int col = 1; col <= 63; ++col) ASSERT_EQ(AttrAt(col, row), colors[row - 2]) << col << "," << row;
  }
  for (int row = 6; row <= 24; ++row) EXPECT_EQ(Row(row), Blank(80)) << row;
  EXPECT_EQ(Row(25), ".." + Blank(78));
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(console.cursorRow(), 1);
}

TEST_F(SelectFileTest, Utf8NamesAreShownAsTheirCharactersAndCutBetweenThem) {
  fs::create_directory("r\xc3\xa9pertoire");
  WriteFile("\xc3\xa9t\xc3\xa9.txt", "");                     // été.txt
  WriteFile("\xc3\x9cn\xc3\xaf" "c\xc3\xb6" "d\xc3\xa9s.txt", "");  // Ünïcödés.txt, 8 letters
  WriteFile("\xcf\x80\xcf\x80\xcf\x80\xcf\x80\xcf\x80\xcf\x80\xcf\x80\xcf\x80\xcf\x80.txt", "");  // 9 pi
  WriteFile("caf\x82.txt", "");                              // a DOS name: not UTF-8
  Press({Extended(scan::kDown), Char(0x1B)});
  EXPECT_EQ(selector::SelectFile(kit::SendKind::kText), "");
  std::vector<std::string> names;
  for (int row = 2; row <= 7; ++row) names.push_back(ShownRow(row, 1, 12));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "<PARENT>    ",
                       "caf\xc3\xa9     txt",  // the byte 0x82 as its glyph, é
                       "r\xc3\xa9pertoi    ",
                       "\xc3\x9cn\xc3\xaf" "c\xc3\xb6" "d\xc3\xa9s txt",
                       "\xc3\xa9t\xc3\xa9      txt",
                       "\xcf\x80\xcf\x80\xcf\x80\xcf\x80\xcf\x80\xcf\x80\xcf\x80\xcf\x80 txt",
                   }));
  // Whatever the name, the columns after it stay in their places.
  for (int row = 2; row <= 7; ++row) {
    std::string letters = ShownRow(row, 20, 23);
    EXPECT_TRUE(letters == "A   " || letters == "   D") << row << ": " << letters;
  }
}

TEST_F(SelectFileTest, EndInThirtyEntriesScrollsEightOff) {
  for (int k = 1; k <= 29; ++k) WriteFile("f" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".txt", "");
  Press({Extended(scan::kEnd), Char(0x1B)});
  selector::SelectFile(kit::SendKind::kText);
  EXPECT_EQ(Row(2, 1, 12), "f08      txt");  // entry 9
  EXPECT_EQ(Row(23, 1, 12), "f29      txt");
  EXPECT_EQ(AttrAt(1, 23), 0x0F);
  EXPECT_EQ(AttrAt(1, 22), 0x09);
  EXPECT_EQ(Row(24), Blank(80));
  EXPECT_EQ(Row(25), "f29.txt" + Blank(73));
}

TEST_F(SelectFileTest, AMoveRedrawsTwoLinesAndAScrollTheScreen) {
  for (int k = 1; k <= 40; ++k) WriteFile("f" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".txt", "");
  terminal.PushTypedAhead({});  // a first wait, after the list is drawn
  for (int k = 0; k < 22; ++k) Press({Char('P')});
  Press({Char(0x1B)});
  selector::SelectFile(kit::SendKind::kText);
  const auto& v = terminal.versionsAtWaits;
  ASSERT_EQ(v.size(), 24u);
  for (size_t k = 2; k < 23; ++k) EXPECT_LT(v[k] - v[k - 1], 3u * 80) << "move " << k - 1;
  EXPECT_GT(v[23] - v[22], 22u * 63) << "the 22nd Down scrolls";
  EXPECT_EQ(Row(23, 1, 12), "f22      txt");  // entry 23 of 41, again on row 23
  EXPECT_EQ(Row(24, 1, 12), "f23      txt");
}

TEST_F(SelectFileTest, EnterOnParentListsItAndEscKeepsIt) {
  fs::create_directory("sub");
  WriteFile("sub/in.txt", "x");
  WriteFile("out.txt", "x");
  fs::current_path("sub");
  Press({Char(0x0D), Char(0x1B)});
  EXPECT_EQ(selector::SelectFile(kit::SendKind::kText), "");
  EXPECT_EQ(fs::current_path(), dir.path());
  EXPECT_EQ(Row(2, 1, 8), "<PARENT>");
  EXPECT_EQ(AttrAt(1, 2), 0x0F);
  EXPECT_EQ(Row(3, 1, 3), "sub");
  EXPECT_EQ(Row(4, 1, 12), "out      txt");
}

TEST_F(SelectFileTest, KeysTypedAheadAreCommandsAndTheRestIsDropped) {
  WriteFile("one.txt", "x");
  WriteFile("two.txt", "x");
  terminal.PushTypedAhead({Extended(scan::kDown), Extended(scan::kDown), Char(0x0D), Char('x'), Char(0x1B)});
  EXPECT_EQ(selector::SelectFile(kit::SendKind::kText), "two.txt");
  EXPECT_FALSE(console.KeyWaiting());
}

TEST_F(SelectFileTest, EscDropsWaitingKeys) {
  terminal.PushTypedAhead({Char(0x1B), Char(0x0D)});
  EXPECT_EQ(selector::SelectFile(kit::SendKind::kText), "");
  EXPECT_FALSE(console.KeyWaiting());
}

TEST_F(SelectFileTest, UpperCaseLettersActAsKeys) {
  WriteFile("one.txt", "x");
  WriteFile("two.txt", "x");
  Press({Char('O'), Char('G'), Char('P'), Char(0x0D)});
  EXPECT_EQ(selector::SelectFile(kit::SendKind::kText), "one.txt");
}

TEST_F(SelectFileTest, ADirectoryThatCannotBeEnteredBeepsAndKeepsTheList) {
  fs::create_directory("gone");
  terminal.atWait = [](int wait) {
    if (wait == 1) fs::remove("gone");
  };
  Press({Extended(scan::kDown), Char(0x0D), Char(0x1B)});
  EXPECT_EQ(selector::SelectFile(kit::SendKind::kText), "");
  EXPECT_EQ(terminal.tones(), (std::vector<int>{1000, 0}));
  EXPECT_EQ(fs::current_path(), dir.path());
  EXPECT_EQ(Row(3, 1, 4), "gone");
  EXPECT_EQ(AttrAt(1, 3), 0x0F);
}

TEST_F(SelectFileTest, EmptyListDrawsNothingAndEnterDoesNothing) {
  fs::create_directory("sub");
  fs::current_path("sub");
  fs::remove(dir.path() / "sub");  // a removed current directory lists nothing
  Press({Char(0x0D), Extended(scan::kDown), Char(0x0D), Extended(scan::kDel), Char(0x1B)});
  EXPECT_EQ(selector::SelectFile(kit::SendKind::kText), "");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(Row(row), Blank(80)) << row;
}

TEST_F(SelectFileTest, LongNamesAndDirectoriesAreShownWhole) {
  const std::string deep(40, 'd');
  fs::create_directory(deep);
  fs::current_path(deep);
  WriteFile("a-rather-long-file-name.txt", "x");
  Press({Char('P'), Char(0x1B)});
  selector::SelectFile(kit::SendKind::kText);
  const std::string cwd = fs::current_path().string();
  EXPECT_EQ(Row(1, 51), "..." + cwd.substr(cwd.size() - 27));
  EXPECT_EQ(Row(3, 1, 12), "a-rather txt");
  EXPECT_EQ(Row(25), "a-rather-long-file-name.txt" + Blank(53));
}

TEST_F(SelectFileTest, DeletingAFileAsksAndRebuildsOnTheFirstEntry) {
  WriteFile("a.txt", "x");
  WriteFile("b.txt", "x");
  std::string question, rowTen;
  uint8_t questionAttr = 0;
  terminal.atWait = [&](int wait) {
    if (wait != 3) return;
    question = Row(11);
    rowTen = Row(10);
    questionAttr = AttrAt(30, 11);
  };
  Press({Extended(scan::kEnd), Extended(scan::kDel), Char('y'), Char(0x1B)});
  EXPECT_EQ(selector::SelectFile(kit::SendKind::kText), "");
  EXPECT_EQ(question, Blank(29) + "Delete b.txt" + Blank(39));
  EXPECT_EQ(rowTen, Blank(80));
  EXPECT_EQ(questionAttr, 0x17);
  EXPECT_FALSE(fs::exists("b.txt"));
  EXPECT_TRUE(fs::exists("a.txt"));
  EXPECT_EQ(AttrAt(1, 2), 0x0F);  // the selection is on the first entry again
  EXPECT_EQ(Row(3, 1, 5), "a    ");
  EXPECT_EQ(Row(4), Blank(80));
}

TEST_F(SelectFileTest, DeletingADirectoryAsksWithItsName) {
  fs::create_directories("old-projects/src");
  WriteFile("old-projects/src/main.txt", "x");
  std::string rowTen, rowEleven;
  terminal.atWait = [&](int wait) {
    if (wait != 3) return;
    rowTen = Row(10);
    rowEleven = Row(11);
  };
  Press({Extended(scan::kDown), Extended(scan::kDel), Char('y'), Char(0x1B)});
  selector::SelectFile(kit::SendKind::kText);
  EXPECT_EQ(rowTen, Blank(27) + "Do you want really delete this directory" + Blank(13));
  EXPECT_EQ(rowEleven, Blank(46) + "old-project" + Blank(23));
  EXPECT_FALSE(fs::exists("old-projects"));
}

TEST_F(SelectFileTest, OnlyALowerCaseYDeletes) {
  WriteFile("keep.txt", "x");
  for (char answer : {'n', 'Y', '\r'}) {
    Press({Extended(scan::kDown), Extended(scan::kDel), Char(answer), Char(0x1B)});
    selector::SelectFile(kit::SendKind::kText);
    EXPECT_TRUE(fs::exists("keep.txt")) << answer;
  }
}

TEST_F(SelectFileTest, NeitherTheLetterSNorTheParentIsDeleted) {
  WriteFile("keep.txt", "x");
  Press({Extended(scan::kDel), Extended(scan::kDown), Char('S'), Char('y'), Char(0x0D)});
  EXPECT_EQ(selector::SelectFile(kit::SendKind::kText), "keep.txt");
  EXPECT_TRUE(fs::exists(dir.path()));
}

}  // namespace

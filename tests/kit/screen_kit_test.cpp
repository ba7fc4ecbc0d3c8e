#include "kit/screen_kit.h"

#include <gtest/gtest.h>

#include <string>

#include "support/console_fixture.h"

namespace {

using namespace platform;

class ScreenKitTest : public testing_support::ConsoleTest {};

std::string Times(int n, char c) { return std::string(n, c); }

TEST_F(ScreenKitTest, OpenBoxFramesFromOneCellOutside) {
  kit::OpenBox({30, 10, 50, 12}, {14, 0});
  EXPECT_EQ(Row(9, 29, 51), "\xC9" + Times(21, '\xCD') + "\xBB");
  for (int row = 10; row <= 12; ++row) {
    EXPECT_EQ(CharAt(29, row), 0xBA) << row;
    EXPECT_EQ(CharAt(51, row), 0xBA) << row;
    EXPECT_EQ(Row(row, 30, 50), Times(21, ' ')) << row;
  }
  EXPECT_EQ(Row(13, 29, 51), "\xC8" + Times(21, '\xCD') + "\xBC");
  EXPECT_EQ(AttrAt(29, 9), 0x0E);
  EXPECT_EQ(AttrAt(40, 11), 0x0E);
  EXPECT_EQ(Row(14, 29, 51), Times(23, ' '));  // nothing below the frame
  EXPECT_EQ(CharAt(52, 11), ' ');
  EXPECT_EQ(console.windowLeft(), 30);
  EXPECT_EQ(console.windowTop(), 10);
  EXPECT_EQ(console.windowRight(), 50);
  EXPECT_EQ(console.windowBottom(), 12);
  EXPECT_EQ(console.cursorRow(), 1);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ScreenKitTest, OpenBoxNearTheEdgeGetsNoFrame) {
  struct Case {
    int left, top, right, bottom;
  };
  const Case cases[] = {{1, 1, 80, 25}, {1, 5, 40, 10}, {5, 1, 40, 10}, {5, 5, 77, 10}, {5, 5, 40, 22}};
  for (const Case& c : cases) {
    kit::SetColors({7, 0});
    platform::SetWindow(1, 1, 80, 25);
    platform::ClearWindow();
    for (int row = 1; row <= 25; ++row) platform::WriteText(Times(row == 25 ? 79 : 80, '.'));
    kit::OpenBox({c.left, c.top, c.right, c.bottom}, {15, 1});
    std::string where = std::to_string(c.left) + "," + std::to_string(c.top);
    for (int row = c.top; row <= c.bottom; ++row)
      EXPECT_EQ(Row(row, c.left, c.right), Times(c.right - c.left + 1, ' ')) << where;
    if (c.top > 1) {
      EXPECT_EQ(Row(c.top - 1, c.left, c.right), Times(c.right - c.left + 1, '.')) << where;
    }
    if (c.left > 1) {
      EXPECT_EQ(CharAt(c.left - 1, c.top), '.') << where;
    }
    EXPECT_EQ(AttrAt(c.left, c.top), 0x1F) << where;
  }
}

TEST_F(ScreenKitTest, DrawFrameLeavesTheInsideAlone) {
  platform::SetWindow(1, 1, 80, 25);
  platform::WriteText("xxxxxxxx");
  platform::SetWindow(1, 1, 10, 5);
  kit::DrawFrame({14, 1}, 6, 4);  // 5 columns, 3 rows
  EXPECT_EQ(Row(1, 1, 9), "\xC9\xCD\xCD\xCD\xBBxxx ");
  EXPECT_EQ(Row(2, 1, 6), "\xBA   \xBA ");
  EXPECT_EQ(Row(3, 1, 6), "\xC8\xCD\xCD\xCD\xBC ");
  EXPECT_EQ(AttrAt(1, 1), 0x1E);
  EXPECT_EQ(console.cursorColumn(), 2);
  EXPECT_EQ(console.cursorRow(), 2);
}

TEST_F(ScreenKitTest, ColorLineColorsBoxCharactersApart) {
  kit::ColorLine({15, 14, 1}, "a\xCD" "b");
  EXPECT_EQ(Row(1, 1, 3), "a\xCD" "b");
  EXPECT_EQ(AttrAt(1, 1), 0x1F);
  EXPECT_EQ(AttrAt(2, 1), 0x1E);
  EXPECT_EQ(AttrAt(3, 1), 0x1F);
  EXPECT_EQ(console.cursorRow(), 2);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ScreenKitTest, WriteAtPlacesInTheWindow) {
  platform::SetWindow(10, 5, 30, 8);
  kit::WriteAt({12, 1}, 3, 2, "hi");
  EXPECT_EQ(Row(6, 12, 13), "hi");
  EXPECT_EQ(AttrAt(12, 6), 0x1C);
}

TEST_F(ScreenKitTest, ParkCursorHidesItAndLeavesWhatTheCellsShow) {
  kit::WriteNameAt({14, 0}, 1, 3, " mybak");
  kit::SetColors({15, 1});
  kit::ParkCursor();
  EXPECT_EQ(console.windowLeft(), 2);
  EXPECT_EQ(console.windowRight(), 3);
  EXPECT_EQ(console.windowTop(), 3);
  EXPECT_EQ(console.windowBottom(), 3);
  EXPECT_EQ(console.attribute(), 0x00);
  console.Present(true);
  EXPECT_EQ(Row(3, 1, 7), " mybak ");
  EXPECT_EQ(AttrAt(2, 3), 0x0E);
  EXPECT_EQ(AttrAt(3, 3), 0x0E);
  EXPECT_EQ(screen().cursorCol(), 1);  // 0-based: column 2 of row 3
  EXPECT_EQ(screen().cursorRow(), 2);
  EXPECT_FALSE(screen().cursorVisible());
  // A caller that writes again moves the cursor, which shows again.
  kit::WriteAt({15, 0}, 1, 1, "x");
  console.Present(true);
  EXPECT_TRUE(screen().cursorVisible());
}

TEST_F(ScreenKitTest, CoveredCellsComeBackWhenTheBoxCloses) {
  kit::WriteAt({14, 1}, 19, 8, "under");
  const std::vector<uint8_t> before = screen().RowAttributes(7);
  {
    const kit::CoveredCells under = kit::CoveredByBox({20, 9, 60, 13});
    kit::OpenBox({20, 9, 60, 13}, {15, 1});
    platform::WriteText("inside");
    EXPECT_EQ(CharAt(19, 8), 0xC9);
  }
  EXPECT_EQ(Row(8, 19, 23), "under");
  EXPECT_EQ(screen().RowAttributes(7), before);
  for (int row = 9; row <= 14; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(AttrAt(40, 14), 0x07);
}

TEST_F(ScreenKitTest, ErrorBeepIsATenthOfASecondAt1000Hz) {
  kit::ErrorBeep();
  EXPECT_EQ(terminal.tones(), (std::vector<int>{1000, 0}));
  EXPECT_EQ(terminal.totalDelayMs(), 100);
}

TEST(SplitFileName, Cases) {
  struct Case {
    const char* name;
    const char* base;
    const char* extension;
  };
  const Case cases[] = {
      {"README.TXT", "README  ", "TXT"}, {"MAKEFILE", "MAKEFILE", "   "},
      {".bashrc", "        ", "bas"},    {"LONGFILENAME.C", "LONGFILE", "C  "},
      {"a.b.c", "a       ", "b.c"},     {"", "        ", "   "},
      {"NAME.TOOLONG", "NAME    ", "TOO"}, {"PROG1.92P", "PROG1   ", "92P"},
      {"x.", "x       ", "   "},
  };
  for (const Case& c : cases) {
    kit::SplitName split = kit::SplitFileName(c.name);
    EXPECT_EQ(split.base, c.base) << c.name;
    EXPECT_EQ(split.extension, c.extension) << c.name;
  }
}

}  // namespace

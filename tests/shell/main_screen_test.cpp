#include "shell/main_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/screen_kit.h"
#include "support/attributes.h"
#include "support/console_fixture.h"

namespace {

using testing_support::Runs;

class MainScreenTest : public testing_support::ConsoleTest {};

TEST_F(MainScreenTest, RowsOneToFiveCharacterByCharacter) {
  shell::DrawMainScreen();
  const std::string edge(75, '\xCD'), blank(75, ' ');
  EXPECT_EQ(Row(1), "\xC9" + edge + "\xBB   ");
  EXPECT_EQ(Row(2), "\xBA QUILLON : F1-Send    F2-Recv    F3-Convert   F4-Editor  F5-Util  F10-Exit \xBA   ");
  EXPECT_EQ(Row(3), "\xBA" + blank + "\xBA   ");
  EXPECT_EQ(Row(4), "\xBA" + blank + "\xBA   ");
  EXPECT_EQ(Row(5), "\xC8" + edge + "\xBC   ");
  for (int row = 6; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
}

TEST_F(MainScreenTest, RowsOneToFiveColorByColor) {
  shell::DrawMainScreen();
  // Box characters yellow, everything else white, on black; the clear
  // beyond column 77 in the colours that were current.
  const auto frame = Runs({{77, 0x0E}, {3, 0x07}});
  const auto side = Runs({{1, 0x0E}, {75, 0x0F}, {1, 0x0E}, {3, 0x07}});
  EXPECT_EQ(screen().RowAttributes(0), frame);
  EXPECT_EQ(screen().RowAttributes(2), side);
  EXPECT_EQ(screen().RowAttributes(3), side);
  EXPECT_EQ(screen().RowAttributes(4), frame);
  // Title white; legend light grey with its letters in reverse.
  const auto legend = Runs({{1, 0x0E}, {10, 0x0F},  {4, 0x07},  {1, 0x70}, {10, 0x07}, {1, 0x70},
                            {10, 0x07}, {1, 0x70}, {12, 0x07}, {1, 0x70}, {10, 0x07}, {1, 0x70},
                            {10, 0x07}, {1, 0x70}, {2, 0x07},  {1, 0x0F}, {1, 0x0E},  {3, 0x07}});
  EXPECT_EQ(screen().RowAttributes(1), legend);
}

TEST_F(MainScreenTest, OutsideTheFrameKeepsTheBackgroundInForce) {
  kit::SetColors({14, 1});
  shell::DrawMainScreen();
  EXPECT_EQ(AttrAt(1, 6), 0x1E);
  EXPECT_EQ(AttrAt(80, 25), 0x1E);
  EXPECT_EQ(AttrAt(78, 1), 0x1E);
  EXPECT_EQ(AttrAt(2, 3), 0x0F);  // inside the frame: drawn in white on black
}

TEST_F(MainScreenTest, ClearsWhatWasThere) {
  platform::WriteText(std::string(2000, 'z'));
  platform::SetWindow(20, 10, 30, 12);
  shell::DrawMainScreen();
  EXPECT_EQ(Row(25), std::string(80, ' '));
  EXPECT_EQ(Row(10), std::string(80, ' '));
}

}  // namespace

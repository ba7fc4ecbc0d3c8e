// The status row: its texts, the pace of the byte counts, and the final
// line that stands until a key pressed after it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "kit/status_row.h"
#include "kit/status_texts.h"
#include "console/keys.h"
#include "support/console_fixture.h"

namespace {

using std::chrono::milliseconds;

class StatusRowTest : public testing_support::ConsoleTest {
 protected:
  // The row's state is the console's own: nothing to reset at the end.
  StatusRowTest() { kit::SetStatusClock([this] { return now; }); }
  // `width` counts bytes: 82 for a line with one three-byte character.
  static std::string Padded(const std::string& s, size_t width = 80) { return s + std::string(width - s.size(), ' '); }

  std::chrono::steady_clock::time_point now{};
};

TEST_F(StatusRowTest, TextsGoOnRow25InGreyOnBlackAndLeaveTheWindowAlone) {
  platform::SetWindow(10, 5, 20, 8);
  platform::MoveCursor(2, 3);
  kit::SetStatusClock(nullptr);
  kit::ShowWaiting("COM1 (/dev/ttyUSB0)");
  EXPECT_EQ(ShownRow(25), Padded("Waiting for the TI-92 on COM1 (/dev/ttyUSB0) \u2013 any key stops", 82));
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(AttrAt(col, 25), 0x07) << col;
  kit::ShowProgress("Sending", "main\\prog1", 1234, 5000);
  EXPECT_EQ(Row(25), Padded("Sending main\\prog1: 1,234 of 5,000 bytes  25%"));
  EXPECT_EQ(console.windowLeft(), 10);
  EXPECT_EQ(console.cursorColumn(), 2);
  EXPECT_EQ(console.cursorRow(), 3);
}

TEST_F(StatusRowTest, ByteCountsAtMostTenTimesASecond) {
  struct Step {
    int afterMs;
    uint32_t done;
    const char* shown;
  } steps[] = {
      {0, 0, "Sending x: 0 of 2,000 bytes  0%"},      // the first count always shows
      {40, 100, "Sending x: 0 of 2,000 bytes  0%"},   // too soon
      {59, 200, "Sending x: 0 of 2,000 bytes  0%"},   // 99 ms after the last one shown
      {1, 300, "Sending x: 300 of 2,000 bytes  15%"},  // 100 ms
      {150, 2000, "Sending x: 2,000 of 2,000 bytes  100%"},
  };
  for (const Step& step : steps) {
    now += milliseconds{step.afterMs};
    kit::ShowProgress("Sending", "x", step.done, 2000);
    EXPECT_EQ(Row(25), Padded(step.shown)) << step.done;
  }
  kit::ShowWaiting("COM2 (none)");  // a new wait: the next count shows at once
  kit::ShowProgress("Receiving", "y.92S", 5, 10);
  EXPECT_EQ(Row(25), Padded("Receiving y.92S: 5 of 10 bytes  50%"));
}

TEST_F(StatusRowTest, TheLastCountShowsHoweverSoonItComes) {
  kit::ShowProgress("Sending", "main\\prog1", 1, 300);
  kit::ShowProgress("Sending", "main\\prog1", 257, 300);  // too soon: left out
  EXPECT_EQ(Row(25), Padded("Sending main\\prog1: 1 of 300 bytes  0%"));
  kit::ShowProgress("Sending", "main\\prog1", 300, 300);
  EXPECT_EQ(Row(25), Padded("Sending main\\prog1: 300 of 300 bytes  100%"));
}

TEST_F(StatusRowTest, TimeLeftOnceACountHasRunForASecond) {
  struct Step {
    int afterMs;
    const char* name;
    uint32_t done;
    const char* shown;
  } steps[] = {
      {0, "main\\big", 1, "Sending main\\big: 1 of 60,000 bytes  0%"},
      {900, "main\\big", 20000, "Sending main\\big: 20,000 of 60,000 bytes  33%"},  // under a second
      {100, "main\\big", 26881, "Sending main\\big: 26,881 of 60,000 bytes  45%  1 s left"},
      {1000, "main\\big", 30001, "Sending main\\big: 30,001 of 60,000 bytes  50%  2 s left"},
      {998000, "main\\big", 59401, "Sending main\\big: 59,401 of 60,000 bytes  99%  10 s left"},
      {1000, "main\\big", 60000, "Sending main\\big: 60,000 of 60,000 bytes  100%"},
      // Another variable: its own count, its own second.
      {200, "main\\two", 1, "Sending main\\two: 1 of 60,000 bytes  0%"},
      {1000, "main\\two", 601, "Sending main\\two: 601 of 60,000 bytes  1%  1 min 39 s left"},
  };
  for (const Step& step : steps) {
    now += milliseconds{step.afterMs};
    kit::ShowProgress("Sending", step.name, step.done, 60000);
    EXPECT_EQ(Row(25), Padded(step.shown)) << step.name << " " << step.done;
  }
}

TEST_F(StatusRowTest, AFinalLineLongerThanTheRowSaysHowManyNamesDidNotFit) {
  std::string names;
  for (int i = 1; i <= 20; ++i) names += (i == 1 ? "" : ", ") + std::string("var") + std::to_string(i) + ".92S";
  kit::ShowFinal("Received 20 variables: " + names);
  EXPECT_EQ(ShownRow(25), Padded("Received 20 variables: var1.92S, var2.92S, var3.92S, var4.92S \u2026 and 16 more", 82));
  EXPECT_EQ(kit::StandingFinal(), "Received 20 variables: " + names) << "the line itself stays whole";
  kit::AddToFinal("3 characters have no TI-92 form");
  EXPECT_EQ(ShownRow(25), Padded("Received 20 variables: var1.92S \u2026 and 19 more; 3 characters have no TI-92 form", 82));
}


TEST_F(StatusRowTest, FinalLineStandsUntilAKeyPressedAfterIt) {
  // A key typed before the line came (the one that stopped a transfer)
  // does not clear it; the next one does.
  terminal.PushAfterPolls(1, platform::InputEvent::Char('a'));
  ASSERT_TRUE(console.KeyWaiting());
  kit::ShowFinal("Sent main\\prog1 (5,000 bytes)");
  kit::AddToFinal("3 characters have no TI-92 form; sent as ?");
  const std::string line = "Sent main\\prog1 (5,000 bytes); 3 characters have no TI-92 form; sent as ?";
  EXPECT_EQ(kit::StandingFinal(), line);
  console.ReadKeyCode();
  platform::ClearWindow();
  EXPECT_TRUE(kit::RedrawFinal());
  EXPECT_EQ(Row(25), Padded(line));
  terminal.PushText("b");
  console.ReadKeyCode();
  EXPECT_EQ(kit::StandingFinal(), "");
  EXPECT_FALSE(kit::RedrawFinal());
}

TEST_F(StatusRowTest, AConsoleMadeWhileTheLineStandsShowsNoneAndTheOldOneKeepsIt) {
  kit::ShowFinal("Received 1 variable: a.92P");
  {
    testing_support::InstalledConsole other;  // a screen of its own, such as the editor's
    EXPECT_EQ(kit::StandingFinal(), "");
    EXPECT_FALSE(kit::RedrawFinal());
  }
  EXPECT_EQ(kit::StandingFinal(), "Received 1 variable: a.92P");
}

TEST(FitFinalLine, KeepsWhatFitsAndSaysWhatIsLeftOut) {
  struct Case {
    const char* line;
    size_t width;
    const char* fitted;
  } cases[] = {
      {"Sent 3 files: a, b, c", 21, "Sent 3 files: a, b, c"},
      {"Sent 4 files: alpha, beta, gamma, delta", 39, "Sent 4 files: alpha, beta, gamma, delta"},
      {"Sent 4 files: alpha, beta, gamma, delta", 38, "Sent 4 files: alpha, beta \u2026 and 2 more"},
      {"Sent 4 files: alpha, beta, gamma, delta", 37, "Sent 4 files: alpha \u2026 and 3 more"},
      {"Sent 4 files: alpha, beta, gamma, delta; 2 refused", 49,
       "Sent 4 files: alpha, beta \u2026 and 2 more; 2 refused"},
      {"Sent 4 files: alpha, beta, gamma, delta; 2 refused", 37, "Sent 4 files: \u2026 and 4 more; 2 refused"},
      {"Sent 4 files: alpha, beta, gamma, delta; 2 refused", 30,
       "Sent 4 files: \u2026 and 4 more"},  // no room for the remark
      {"Sent: été, ça, öl, ab, cd", 22, "Sent: été \u2026 and 4 more"},  // counted by characters
      {"Sent 3 files: a, b, c", 20, "Sent 3 files: a, b,\u2026"},  // "… and 3 more" is longer
      {"The TI-92 refused main\\prog1: out of memory", 20, "The TI-92 refused m\u2026"},  // no list
      {"No list here at all", 10, "No list h\u2026"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::FitFinalLine(c.line, c.width), c.fitted) << c.line << " in " << c.width;
}

TEST(StatusTexts, PercentDurationSpeedAndTimeTaken) {
  using std::chrono::milliseconds;
  EXPECT_EQ(kit::PercentText(26881, 60000), "45%");
  EXPECT_EQ(kit::PercentText(59999, 60000), "99%") << "never 100% before the end";
  EXPECT_EQ(kit::PercentText(0, 0), "100%");
  const struct {
    uint64_t bytes;
    int ms;
    const char* took;
  } cases[] = {
      {60000, 2100, " in 2.1 s, 28 KB/s"},
      {300, 400, ""},  // under a second
      {750, 1000, " in 1.0 s, 750 bytes/s"},
      {2458, 1000, " in 1.0 s, 2.4 KB/s"},
      {1000000, 125000, " in 2 min 5 s, 7.8 KB/s"},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::TookText(c.bytes, milliseconds{c.ms}), c.took) << c.bytes << " " << c.ms;
}

TEST(GroupDigits, ThousandsAreSeparatedByCommas) {
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {65535, "65,535"}, {1234567, "1,234,567"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(kit::GroupDigits(value), text) << value;
}

}  // namespace

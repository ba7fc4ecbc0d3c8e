#include "shell/util_function.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ti92/models.h"
#include "tilink/link.h"
#include "platform/dos.h"
#include "devices/ports.h"
#include "shell/config.h"
#include "shell/main_screen.h"
#include "kit/status_row.h"
#include "support/attributes.h"
#include "support/key_link.h"
#include "support/console_fixture.h"
#include "support/key_events.h"
#include "support/temp_directory.h"

namespace {

using namespace platform;
using testing_support::Runs;

using namespace testing_support;

class UtilTest : public testing_support::ConsoleTest {
 protected:
  UtilTest() {
    link.port.number = 1;
    terminal.atWait = [this](int) { seen = screen(); };
  }
  void Push(const std::vector<InputEvent>& keys) {
    for (const InputEvent& key : keys) terminal.Push(key);
  }
  // The screen as it stood at the last wait for a key: a box as the user
  // saw it, before it closed.
  std::string SeenRow(int row, int first = 1, int last = 80) const {
    return seen.RowText(row - 1).substr(first - 1, last - first + 1);
  }
  std::string SeenShownRow(int row, int first, int last) const {
    const std::string text = seen.RowUtf8(row - 1);
    const size_t from = platform::Utf8Offset(text, first - 1);
    return text.substr(from, platform::Utf8Offset(text, last) - from);
  }
  uint8_t SeenAttr(int col, int row) const { return seen.At(col - 1, row - 1).attr; }
  uint8_t SeenChar(int col, int row) const { return seen.At(col - 1, row - 1).ch; }

  testing_support::TempDirectory directory;
  testing_support::KeyLink link;
  platform::Screen seen;
};

// A port backend that stands for a named device.
struct NamedPort : platform::PortBackend {
  std::string DeviceName() override { return "/dev/ttyUSB0"; }
};

TEST_F(UtilTest, PortBoxOnScreen) {
  NamedPort usb;
  {
    platform::PortRoutes routes;
    platform::RouteSerialPort(0, &usb);
    terminal.Push(kEsc);
    shell::ChangePortBox(link);
  }
  EXPECT_EQ(SeenRow(8, 19, 61), "\xC9" + std::string(41, '\xCD') + "\xBB");
  EXPECT_EQ(SeenRow(9, 20, 60), " Choose your configuration:(1)           ");
  EXPECT_EQ(SeenRow(10, 20, 60), std::string(41, ' '));
  EXPECT_EQ(SeenRow(11, 20, 60), "      1 - COM1      2-COM2               ");
  EXPECT_EQ(SeenRow(12, 20, 60), "      3 - COM3      4-COM4               ");
  EXPECT_EQ(SeenRow(13, 20, 60), "      6 - COM1      7-COM2 Graph link    ");
  EXPECT_EQ(SeenRow(14, 20, 60), "      8 - COM3      9-COM4 Graph link    ");
  EXPECT_EQ(SeenRow(15, 20, 60), "      U - TI-GRAPH LINK USB              ");
  EXPECT_EQ(SeenRow(16, 20, 60), std::string(41, ' '));
  EXPECT_EQ(SeenRow(17, 20, 60), "      COM1 = /dev/ttyUSB0                ") << "what each number means here";
  EXPECT_EQ(SeenRow(18, 20, 60), "      COM2 = none                        ");
  EXPECT_EQ(SeenRow(19, 20, 60), "      COM3 = none                        ");
  EXPECT_EQ(SeenRow(20, 20, 60), "      COM4 = none                        ");
  EXPECT_EQ(SeenRow(21, 20, 60), std::string(41, ' '));
  EXPECT_EQ(SeenRow(22, 19, 61), "\xC8" + std::string(41, '\xCD') + "\xBC");
  EXPECT_EQ(SeenAttr(19, 8), 0x0E);
  EXPECT_EQ(seen.RowAttributes(8), Runs({{18, 0x07}, {1, 0x0E}, {30, 0x0F}, {12, 0x0E}, {19, 0x07}}));
  EXPECT_EQ(SeenAttr(26, 11), 0x09);
  EXPECT_EQ(console.attribute(), 0x00);
}

TEST_F(UtilTest, PortBoxDigitIsCode48PlusPort) {
  struct Case {
    int port;
    char shown;
  };
  for (const Case& c : {Case{1, '1'}, Case{9, '9'}, Case{5, '5'}, Case{0, '0'}, Case{10, 'U'}, Case{12, '<'}}) {
    link.port.number = static_cast<uint8_t>(c.port);
    terminal.Push(kEsc);
    shell::ChangePortBox(link);
    EXPECT_EQ(SeenChar(48, 9), c.shown) << c.port;
  }
}

TEST_F(UtilTest, PortBoxKeys) {
  struct Case {
    const char* name;
    InputEvent key;
    int port;
  };
  const Case cases[] = {
      {"1", InputEvent::Char('1'), 1}, {"4", InputEvent::Char('4'), 4}, {"6", InputEvent::Char('6'), 6},
      {"9", InputEvent::Char('9'), 9}, {"5 is not offered", InputEvent::Char('5'), 3},
      {"0", InputEvent::Char('0'), 3}, {"Esc", kEsc, 3}, {"letter", InputEvent::Char('a'), 3},
      {"U: the USB cable", InputEvent::Char('U'), 10}, {"u", InputEvent::Char('u'), 10},
  };
  for (const Case& c : cases) {
    link.port.number = 3;
    link.port.graphLink = false;
    terminal.Push(c.key);
    shell::ChangePortBox(link);
    EXPECT_EQ(link.port.number, c.port) << c.name;
    EXPECT_FALSE(link.port.graphLink) << c.name << ": left to the cable reset";
  }
}

// The arrow's 0 is read by the port box; its scan code stays and moves the
// OPTION menu's bar from the first item up to "Return".
TEST_F(UtilTest, ArrowInThePortBoxReachesTheMenu) {
  Push({kDown, kEnter, kUp, kEnter});
  shell::UtilFunction(link);
  EXPECT_EQ(link.port.number, 1);
  EXPECT_TRUE(terminal.scriptEmpty());
}

TEST_F(UtilTest, PortChangeThenSave) {
  Push({kDown, kEnter, InputEvent::Char('7'), kDown, kDown, kDown, kEnter, kEsc});
  shell::UtilFunction(link);
  std::ifstream in(shell::kConfigFileName, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("\x00\x07", 2));
}

TEST_F(UtilTest, SavingSaysWhatWasSavedUntilTheNextKey) {
  struct Case {
    uint8_t port;
    const char* line;
  } cases[] = {
      {1, "Saved quill.cfg: COM1"},
      {7, "Saved quill.cfg: COM2 Graph Link"},
      {5, "Saved quill.cfg: LPT1"},
      {10, "Saved quill.cfg: TI-GRAPH LINK USB"},
      {12, "Saved quill.cfg: port 12, no cable"},
  };
  for (const Case& c : cases) {
    link.port.number = c.port;
    std::vector<std::string> rows;
    terminal.atWait = [&](int) { rows.push_back(Row(25)); };
    Push({kDown, kDown, kDown, kEnter, kDown, kEsc});
    shell::UtilFunction(link);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4], c.line + std::string(80 - std::string(c.line).size(), ' ')) << "the menu again";
    EXPECT_EQ(rows[5].substr(0, 15), "Which cable the") << "the next key: the hint again";
  }
}

// The OPTION menu after a box closed is the OPTION menu as it first
// showed, over the main screen, every cell: nothing of the box is left.
TEST_F(UtilTest, ClosingABoxShowsWhatWasUnderIt) {
  struct Case {
    const char* box;
    std::vector<InputEvent> keys;  // from the menu, to the menu again
  };
  const Case cases[] = {
      {"port", {kDown, kEnter, kEsc}},
      {"calculator", {kDown, kDown, kEnter, kEsc}},
      {"directory", {kEnter, kEnter}},
  };
  for (const Case& c : cases) {
    shell::DrawMainScreen();
    std::vector<platform::Screen> waits;
    terminal.atWait = [&](int) { waits.push_back(screen()); };
    Push(c.keys);
    terminal.Push(kEsc);  // leaves the menu shown again
    shell::UtilFunction(link);
    ASSERT_GE(waits.size(), 3u) << c.box;
    const platform::Screen& first = waits.front();
    const platform::Screen& again = waits.back();
    for (int row = 0; row < 25; ++row) {
      EXPECT_EQ(again.RowText(row), first.RowText(row)) << c.box << " row " << row + 1;
      EXPECT_EQ(again.RowAttributes(row), first.RowAttributes(row)) << c.box << " row " << row + 1;
    }
  }
}

// The OPTION menu's items, the bar on the first, over whatever was there.
TEST_F(UtilTest, OptionMenuOnScreen) {
  terminal.Push(kEsc);
  shell::UtilFunction(link);
  const std::string item[] = {" Change current directory", " Change port", " Calculator", " Save configuration",
                              " Return"};
  EXPECT_EQ(SeenRow(9, 14, 66), "\xBA" + std::string(19, ' ') + "O P T I O N" + std::string(21, ' ') + "\xBA");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(SeenRow(13 + i, 14, 66), "\xBA  " + (item[i] + std::string(45, ' ')).substr(0, 45) + "    \xBA") << i;
    EXPECT_EQ(SeenAttr(20, 13 + i), i == 0 ? 0x20 : 0x0F) << i;
  }
  EXPECT_EQ(SeenRow(18, 14, 66), "\xBA" + std::string(51, ' ') + "\xBA");
  EXPECT_EQ(SeenRow(19, 14, 66), "\xC8" + std::string(51, '\xCD') + "\xBC");
}

TEST_F(UtilTest, CalculatorBoxOnScreen) {
  link.choice = {};
  terminal.Push(kEsc);
  shell::ChangeCalculatorBox(link);
  EXPECT_EQ(SeenRow(8, 19, 61), "\xC9" + std::string(41, '\xCD') + "\xBB");
  EXPECT_EQ(SeenRow(9, 20, 60), " Choose your calculator:(A)              ");
  EXPECT_EQ(SeenRow(10, 20, 60), std::string(41, ' '));
  EXPECT_EQ(SeenRow(11, 20, 60), "      1 - TI-92         2 - TI-92 Plus   ");
  EXPECT_EQ(SeenRow(12, 20, 60), "      3 - Voyage 200    4 - TI-89        ");
  EXPECT_EQ(SeenRow(13, 20, 60), "      A - Automatic: asks the calculator ");
  EXPECT_EQ(SeenRow(14, 20, 60), std::string(41, ' '));
  EXPECT_EQ(SeenRow(15, 19, 61), "\xC8" + std::string(41, '\xCD') + "\xBC");
  EXPECT_EQ(seen.RowAttributes(8), Runs({{18, 0x07}, {1, 0x0E}, {27, 0x0F}, {15, 0x0E}, {19, 0x07}}));
  EXPECT_EQ(seen.RowAttributes(10), Runs({{18, 0x07}, {1, 0x0E}, {38, 0x09}, {4, 0x0E}, {19, 0x07}}));
  EXPECT_EQ(SeenAttr(60, 14), 0x0E);
  EXPECT_EQ(console.attribute(), 0x00);
}

// The key between the parentheses is the choice's; the Titanium, which the
// box does not offer, shows under the TI-89.
TEST_F(UtilTest, CalculatorBoxShowsTheChoice) {
  using ti92::Model;
  struct Case {
    ti92::ModelChoice choice;
    char shown;
  } cases[] = {{{Model::kTi92}, '1'}, {{Model::kTi92Plus}, '2'},     {{Model::kVoyage200}, '3'},
               {{Model::kTi89}, '4'}, {{Model::kTi89Titanium}, '4'}, {{}, 'A'}};
  for (const Case& c : cases) {
    link.choice = c.choice;
    terminal.Push(kEsc);
    shell::ChangeCalculatorBox(link);
    EXPECT_EQ(SeenChar(45, 9), c.shown) << ti92::ChoiceName(c.choice);
  }
}

TEST_F(UtilTest, CalculatorBoxKeys) {
  using ti92::Model;
  struct Case {
    const char* name;
    InputEvent key;
    ti92::ModelChoice choice;
    Model calculator;  // the link's until a transfer finds another
  } cases[] = {
      {"1", InputEvent::Char('1'), {Model::kTi92}, Model::kTi92},
      {"2", InputEvent::Char('2'), {Model::kTi92Plus}, Model::kTi92Plus},
      {"3", InputEvent::Char('3'), {Model::kVoyage200}, Model::kVoyage200},
      {"4", InputEvent::Char('4'), {Model::kTi89}, Model::kTi89},
      {"A: as before there was a choice", InputEvent::Char('A'), {}, Model::kTi92},
      {"a", InputEvent::Char('a'), {}, Model::kTi92},
      {"5 is not offered", InputEvent::Char('5'), {Model::kVoyage200}, Model::kTi89},
      {"0", InputEvent::Char('0'), {Model::kVoyage200}, Model::kTi89},
      {"Esc", kEsc, {Model::kVoyage200}, Model::kTi89},
      {"a letter", InputEvent::Char('u'), {Model::kVoyage200}, Model::kTi89},
  };
  for (const Case& c : cases) {
    link.choice = {Model::kVoyage200};
    link.calculator = Model::kTi89;
    terminal.Push(c.key);
    shell::ChangeCalculatorBox(link);
    EXPECT_EQ(link.choice, c.choice) << c.name;
    EXPECT_EQ(link.calculator, c.calculator) << c.name;
    EXPECT_EQ(link.port.number, 1) << c.name;
  }
}

// As in the port box: the arrow's scan code moves the menu's bar.
TEST_F(UtilTest, ArrowInTheCalculatorBoxReachesTheMenu) {
  Push({kDown, kDown, kEnter, kUp, kEnter});
  shell::UtilFunction(link);
  EXPECT_EQ(link.choice, ti92::ModelChoice{ti92::Model::kTi92});
  EXPECT_TRUE(terminal.scriptEmpty());
}

// Each choice made in the box, saved, and what a start from that directory
// reads; the save's line names it unless it is the TI-92.
TEST_F(UtilTest, EachCalculatorIsSavedAndReadBack) {
  using ti92::Model;
  struct Case {
    char key;
    std::string bytes;
    ti92::ModelChoice choice;
    const char* line;
  } cases[] = {{'2', std::string("\x00\x01\x02", 3), {Model::kTi92Plus}, "Saved quill.cfg: COM1, TI-92 Plus"},
               {'3', std::string("\x00\x01\x03", 3), {Model::kVoyage200}, "Saved quill.cfg: COM1, Voyage 200"},
               {'4', std::string("\x00\x01\x04", 3), {Model::kTi89}, "Saved quill.cfg: COM1, TI-89"},
               {'A', std::string("\x00\x01\x00", 3), {}, "Saved quill.cfg: COM1, Automatic"},
               {'1', std::string("\x00\x01", 2), {Model::kTi92}, "Saved quill.cfg: COM1"}};
  for (const Case& c : cases) {
    std::string final;
    terminal.atWait = [&](int) { final = kit::StandingFinal(); };
    Push({kDown, kDown, kEnter, InputEvent::Char(c.key), kDown, kDown, kDown, kEnter, kEsc});
    shell::UtilFunction(link);
    std::ifstream in(shell::kConfigFileName, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << c.key;
    EXPECT_EQ(final, c.line) << c.key;
    testing_support::KeyLink started;
    shell::LoadConfig(started);
    EXPECT_EQ(started.choice, c.choice) << c.key;
  }
}

TEST_F(UtilTest, DirectoryBoxOnScreen) {
  terminal.Push(kEnter);
  shell::ChangeDirectoryBox();
  std::string old = directory.path().string();
  EXPECT_EQ(SeenRow(8, 19, 61), "\xC9" + std::string(41, '\xCD') + "\xBB");
  EXPECT_EQ(SeenRow(9, 20, 60), "                Change Dir               ");
  EXPECT_EQ(SeenRow(10, 20, 60), std::string(41, ' '));
  EXPECT_EQ(SeenRow(11, 20, 60), (" OLD PATH : " + old + std::string(41, ' ')).substr(0, 41));
  EXPECT_EQ(SeenRow(12, 20, 60), " NEW PATH : " + std::string(29, ' '));
  EXPECT_EQ(SeenAttr(19, 8), 0x1F);
  EXPECT_EQ(SeenAttr(20, 9), 0x1F);
  EXPECT_EQ(SeenAttr(60, 13), 0x1F);
}

TEST_F(UtilTest, DirectoryBoxLines) {
  std::filesystem::create_directories("a/b");
  const std::string root = directory.path().string();
  struct Case {
    const char* name;
    const char* start;
    std::string typed;
    std::string end;
    int beeps;
  };
  const Case cases[] = {
      {"empty line leaves it", ".", "\r", root, 0},
      {"relative path", ".", "a/b\r", root + "/a/b", 0},
      {"parent", "a/b", "..\r", root + "/a", 0},
      {"absolute path", "a", root + "\r", root, 0},
      {"bad path beeps and asks again", ".", "nowhere\r\r", root, 1},
      {"two bad paths, then a good one", ".", "x\ry\ra\r", root + "/a", 2},
      {"typing mistakes erased", ".", "ax\b\r", root + "/a", 0},
  };
  for (const Case& c : cases) {
    std::filesystem::current_path(root);
    std::filesystem::current_path(c.start);
    size_t tonesBefore = terminal.tones().size();
    terminal.PushText(c.typed);
    shell::ChangeDirectoryBox();
    EXPECT_EQ(GetCurrentDirectory(0), c.end) << c.name;
    EXPECT_EQ((terminal.tones().size() - tonesBefore) / 2, static_cast<size_t>(c.beeps)) << c.name;
    EXPECT_TRUE(terminal.scriptEmpty()) << c.name;
  }
}

TEST_F(UtilTest, DirectoryNamesAreTypedAndShownInUtf8) {
  std::filesystem::create_directory("r\xc3\xa9pertoire");
  const std::string root = directory.path().string();
  terminal.PushUtf8("r\xc3\xa9pertoire\r");
  shell::ChangeDirectoryBox();
  EXPECT_EQ(GetCurrentDirectory(0), root + "/r\xc3\xa9pertoire");
  terminal.PushText("\r");
  shell::ChangeDirectoryBox();
  // The path fills the box's row and wraps, character by character.
  EXPECT_EQ(SeenShownRow(11, 20, 60) + SeenShownRow(12, 20, 25), " OLD PATH : " + root + "/répertoire") << SeenShownRow(11, 1, 80);
}

TEST_F(UtilTest, BadPathDrawsTheBoxAgainWithTheOldPath) {
  terminal.PushText("nowhere\r");
  terminal.PushText("\r");
  shell::ChangeDirectoryBox();
  EXPECT_EQ(SeenRow(12, 20, 60), " NEW PATH : " + std::string(29, ' '));
  EXPECT_EQ(SeenRow(11, 20, 32), " OLD PATH : /");
}

TEST_F(UtilTest, ChangedDirectoryIsWhereTheConfigurationGoes) {
  std::filesystem::create_directory("sub");
  terminal.Push(kEnter);  // change current directory
  terminal.PushText("sub\r");
  Push({kDown, kDown, kDown, kEnter, kEsc});  // save, leave
  shell::UtilFunction(link);
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "sub" / "quill.cfg"));
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "quill.cfg"));
}

}  // namespace

namespace {

class LongPathTest : public UtilTest {};

TEST_F(LongPathTest, OldPathKeepsToItsTwoRows) {
  std::string deep = std::string(60, 'd') + "/" + std::string(40, 'e');
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  terminal.PushText("\r");
  shell::ChangeDirectoryBox();
  std::string full = GetCurrentDirectory(0);
  std::string shown = "..." + full.substr(full.size() - 66);
  EXPECT_EQ(SeenRow(9, 20, 60), "                Change Dir               ");
  EXPECT_EQ(SeenRow(11, 20, 60), (" OLD PATH : " + shown).substr(0, 41));
  EXPECT_EQ(SeenRow(12, 20, 60), shown.substr(29) + " ");
  EXPECT_EQ(SeenRow(13, 20, 32), " NEW PATH :  ");
}

}  // namespace

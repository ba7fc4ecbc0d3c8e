#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/menus.h"
#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "support/console_fixture.h"
#include "support/key_events.h"

namespace {

using namespace platform;

using namespace testing_support;
using enum kit::MenuId;

class MenuTest : public testing_support::ConsoleTest {
 protected:
  int Run(kit::MenuId menu, const std::vector<InputEvent>& keys) {
    for (const InputEvent& key : keys) terminal.Push(key);
    return kit::ChoiceMenu(menu);
  }
};

TEST_F(MenuTest, BarMovesAndWraps) {
  struct Case {
    const char* name;
    kit::MenuId menu;
    std::vector<InputEvent> keys;
    int result;
  };
  const Case cases[] = {
      {"Enter on the first item", kSend, {kEnter}, 1},
      {"down once", kSend, {kDown, kEnter}, 2},
      {"up from the first is Return", kSend, {kUp, kEnter}, 0},
      {"up then down is the first again", kSend, {kUp, kDown, kEnter}, 1},
      {"down past Return wraps to 1", kSend, {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter}, 1},
      {"BACKUP item", kSend, {kUp, kUp, kEnter}, 7},
      {"Esc", kSend, {kDown, kDown, kEsc}, 0},
      {"letter H acts as up", kSend, {InputEvent::Char('H'), kEnter}, 0},
      {"letter P acts as down", kSend, {InputEvent::Char('P'), kEnter}, 2},
      {"other keys change nothing", kSend, {InputEvent::Char('x'), kF1, kEnter}, 1},
      {"receive item 2", kReceive, {kDown, kEnter}, 2},
      {"receive Return", kReceive, {kUp, kEnter}, 0},
      {"option item 3", kOption, {kDown, kDown, kEnter}, 3},
      {"convert: its first conversion", kConvert, {kEnter}, 1},
      {"convert: up wraps to Return", kConvert, {kUp, kEnter}, 0},
      {"convert: its last conversion", kConvert, {kUp, kUp, kEnter}, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.menu, c.keys), c.result) << c.name;
}

TEST_F(MenuTest, MenuTexts) {
  struct Case {
    kit::MenuId menu;
    const char* title;
    std::vector<std::string> items;
    size_t itemLength;
  };
  const Case cases[] = {
      {kOption, "                   O P T I O N                   ",
       {" Change current directory", " Change port", " Calculator", " Save configuration", " Return"}, 45},
      {kSend, "                      S E N D                    ",
       {" *.TXT : Send TEXT file", " *.92G : Send Group", " *.92? : Send individual variable",
        " *.92@ : Send \"PORVAXE\" variable", " *.92_ : Send \"BRENTOX\" variable",
        " *.48  : Send \"HP-48\" text", " *.92B : Send BACKUP", " Return"},
       48},
      {kReceive, "                  R E C E I V E                  ",
       {" *.92? : to Individual Files", " *.92_ : to grouped Files",
        " *.92B : receive BACKUP", " Screen : TI-92 screen to .png", " List  : variables on the TI-92",
        " Return"},
       48},
      {kConvert, "                  C O N V E R T                  ",
       {" *.92T : TEXT variable to PC text", " *.TXT : PC text to TEXT variable file",
        " *.92G : group to variable files", " *.92? : variable files to a group",
        " *.92_ : grouped file to variable files", " Return"},
       48},
  };
  for (const Case& c : cases) {
    const kit::Menu& menu = kit::MenuOf(c.menu);
    EXPECT_EQ(menu.title, c.title) << menu.title;
    EXPECT_EQ(menu.title.size(), 49u) << menu.title;
    ASSERT_EQ(menu.items.size(), c.items.size()) << menu.title;
    for (size_t i = 0; i < c.items.size(); ++i) {
      std::string padded = c.items[i];
      padded.resize(c.itemLength, ' ');
      EXPECT_EQ(menu.items[i], padded) << menu.title << " item " << i + 1;
    }
  }
}

// The SEND box, every row, with the bar on "Return" after one up arrow.
TEST_F(MenuTest, SendBoxOnScreen) {
  Run(kSend, {kUp, kEsc});
  const kit::Menu& menu = kit::MenuOf(kSend);
  std::string inside(51, ' ');
  EXPECT_EQ(Row(6, 14, 66), std::string(53, ' '));
  EXPECT_EQ(Row(7, 14, 66), "\xC9" + std::string(51, '\xCD') + "\xBB");
  EXPECT_EQ(Row(8, 14, 66), "\xBA" + inside + "\xBA");
  EXPECT_EQ(Row(9, 14, 66), "\xBA" + menu.title + "  \xBA");
  EXPECT_EQ(Row(10, 14, 66), "\xBA" + inside + "\xBA");
  EXPECT_EQ(Row(11, 14, 66), "\xBA" + std::string(51, '\xCD') + "\xBA");
  EXPECT_EQ(Row(12, 14, 66), "\xBA" + inside + "\xBA");
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(Row(12 + i, 15, 65), "  " + menu.items[i - 1] + " ") << i;
    uint8_t expected = i == 8 ? 0x20 : 0x0F;
    for (int col = 17; col < 17 + 48; ++col) ASSERT_EQ(AttrAt(col, 12 + i), expected) << i << " " << col;
  }
  EXPECT_EQ(Row(21, 14, 66), "\xBA" + inside + "\xBA");
  EXPECT_EQ(Row(22, 14, 66), "\xC8" + std::string(51, '\xCD') + "\xBC");
  EXPECT_EQ(Row(23, 14, 66), std::string(53, ' '));
  EXPECT_EQ(AttrAt(14, 7), 0x0F);
  EXPECT_EQ(AttrAt(20, 9), 0x0F);   // title: white
  EXPECT_EQ(AttrAt(20, 11), 0x07);  // rule: light grey
  EXPECT_EQ(AttrAt(15, 13), 0x0F);
}

// Row 25 at each wait, the bar going down one item a key from the first to
// "Return", and the row after the menu closed.
TEST_F(MenuTest, RowTwentyFiveSaysWhatTheItemUnderTheBarDoes) {
  const std::string back = "Back to the main screen";
  struct Case {
    kit::MenuId menu;
    std::vector<std::string> hints;
  };
  const Case cases[] = {
      {kOption,
       {"The directory where files are listed, received and written",
        "Which cable the TI-92 is on, and its port: COM1-COM4, Graph Link or USB",
        "The calculator on the cable: TI-92, TI-92 Plus, Voyage 200, TI-89 or Automatic",
        "Keeps the port and the calculator in quill.cfg in the current directory", back}},
      {kSend,
       {"A PC text file, sent as a TEXT variable under the name you give",
        "A group file (*.92G): each variable it holds is sent in turn",
        "A variable file (*.92P, *.92F, *.92S, ...): one variable, sent as it stands",
        "'@' files: a variable with its own header, sent as it stands",
        "BRENTOX files: plays back a file recorded by \"receive to grouped Files\"",
        "An HP-48 text: its characters turned into the TI-92's, sent as a TEXT variable",
        "A backup (*.92B) replaces the TI-92's whole memory, once you say yes", back}},
      {kReceive,
       {"Each variable the TI-92 sends is stored in a file of its own (name.92P, ...)",
        "All the TI-92 sends, recorded in one BRENTOX file (*.92_) to send back later",
        "The TI-92's whole memory into one backup file (*.92B)",
        "The TI-92's screen as a picture: SCREEN01.png, SCREEN02.png, ...",
        "Lists the variables on the TI-92; mark some and fetch them into files", back}},
      {kConvert,
       {"A TEXT variable file becomes a PC text file (UTF-8, name.txt)",
        "A PC text becomes a TEXT variable file (*.92T) under the name you give",
        "Each variable of a group file (*.92G) into a variable file of its own",
        "Variable files you mark (or the one under the bar) joined into one group file",
        "Each variable a BRENTOX file (*.92_) recorded into a variable file of its own", back}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> seen;
    terminal.atWait = [&](int) { seen.push_back(Row(25)); };
    std::vector<InputEvent> keys(c.hints.size() - 1, kDown);
    keys.push_back(kEsc);
    Run(c.menu, keys);
    ASSERT_EQ(seen.size(), c.hints.size()) << kit::MenuOf(c.menu).title;
    for (size_t i = 0; i < c.hints.size(); ++i) {
      EXPECT_EQ(seen[i], c.hints[i] + std::string(80 - c.hints[i].size(), ' ')) << kit::MenuOf(c.menu).title << " item " << i + 1;
      for (int col = 1; col <= 79; ++col) ASSERT_EQ(AttrAt(col, 25), 0x07) << col;
    }
    EXPECT_EQ(Row(25), std::string(80, ' ')) << "the hint goes with the menu";
  }
}

TEST_F(MenuTest, AStandingFinalLineKeepsRowTwentyFiveUntilTheNextKey) {
  kit::ShowFinal("Saved quill.cfg: COM1");
  std::vector<std::string> seen;
  terminal.atWait = [&](int) { seen.push_back(Row(25, 1, 40)); };
  Run(kOption, {kDown, kEsc});
  kit::ClearFinal();
  EXPECT_EQ(seen, (std::vector<std::string>{"Saved quill.cfg: COM1                   ",
                                            "Which cable the TI-92 is on, and its por"}));
}

TEST_F(MenuTest, BoxHeightFollowsItemCount) {
  struct Case {
    kit::MenuId menu;
    int bottomRow;  // of the frame
  };
  const Case cases[] = {{kOption, 19}, {kSend, 22}, {kReceive, 20}, {kConvert, 20}};
  for (const Case& c : cases) {
    kit::SetColors(kit::palette::kPlain);
    platform::SetWindow(1, 1, 80, 25);
    platform::ClearWindow();
    Run(c.menu, {kEsc});
    EXPECT_EQ(CharAt(14, 7), 0xC9) << kit::MenuOf(c.menu).title;
    EXPECT_EQ(CharAt(14, c.bottomRow), 0xC8) << kit::MenuOf(c.menu).title;
    EXPECT_EQ(CharAt(14, c.bottomRow + 1), ' ') << kit::MenuOf(c.menu).title;
  }
}

TEST_F(MenuTest, EachKeyRedrawsAndLeavesTheCursorParked) {
  Run(kSend, {kDown, kEnter});
  EXPECT_EQ(AttrAt(17, 13), 0x0F);
  EXPECT_EQ(AttrAt(17, 14), 0x20);
  EXPECT_EQ(console.windowLeft(), 2);
  EXPECT_EQ(console.windowTop(), 3);
  EXPECT_EQ(console.attribute(), 0x00);
}

}  // namespace

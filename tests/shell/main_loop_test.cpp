#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tilink/link.h"
#include "platform/dos.h"
#include "devices/ports.h"
#include "platform/program_exit.h"
#include "shell/confirm_exit.h"
#include "shell/main_program.h"
#include "support/scripted_run.h"
#include "support/key_link.h"
#include "support/console_fixture.h"
#include "support/key_events.h"
#include "support/files.h"
#include "support/temp_directory.h"

namespace {

using namespace platform;

using namespace testing_support;
InputEvent Extended(uint8_t scanCode) { return ExtendedKey(scanCode); }

// Counts what a cable reset sets on the lines of COM1.
class CountingPort : public PortBackend, public LineDevice {
 public:
  LineDevice* lines(platform::PortId) override { return this; }
  void SetLines(uint8_t) override { ++writes; }
  uint8_t ReadLines() override { return 0; }
  int writes = 0;
};

class MainLoopTest : public testing_support::ConsoleTest {
 protected:
  MainLoopTest() {
    link.port.number = 1;
    RouteSerialPort(0, &port);
  }
  PortRoutes routes;         // the test's own
  testing_support::KeyLink link;  // and so are its drivers

  // Runs the main loop until the script runs out: the screen then shows
  // where the program waits for the next key.
  void RunUntilKeysRunOut() { EXPECT_FALSE(testing_support::RunUntilKeysRunOut([&] { shell::MainLoop(link); })); }
  std::string MenuTitle() { return Row(9, 15, 63); }
  int ResetsSoFar() {
    int before = port.writes;
    link.Reset();
    int perReset = port.writes - before;
    return (port.writes - perReset) / perReset;
  }

  CountingPort port;
};

TEST_F(MainLoopTest, DispatchTable) {
  struct Case {
    const char* name;
    std::vector<InputEvent> keys;
    const char* shows;  // the menu title, or "" for the main screen alone
  };
  const Case cases[] = {
      {"s", {InputEvent::Char('s')}, "S E N D"},
      {";", {InputEvent::Char(';')}, "S E N D"},
      {"F1", {Extended(scan::kF1)}, "S E N D"},
      {"r", {InputEvent::Char('r')}, "R E C E I V E"},
      {"<", {InputEvent::Char('<')}, "R E C E I V E"},
      {"F2", {Extended(scan::kF2)}, "R E C E I V E"},
      {"c", {InputEvent::Char('c')}, "C O N V E R T"},
      {"=", {InputEvent::Char('=')}, "C O N V E R T"},
      {"F3", {Extended(scan::kF3)}, "C O N V E R T"},
      {"u", {InputEvent::Char('u')}, "O P T I O N"},
      {"?", {InputEvent::Char('?')}, "O P T I O N"},
      {"F5", {Extended(scan::kF5)}, "O P T I O N"},
      {"x", {InputEvent::Char('x')}, "ARE YOU SURE"},
      {"Esc", {kEsc}, "ARE YOU SURE"},
      {"D", {InputEvent::Char('D')}, "ARE YOU SURE"},
      {"F10", {Extended(scan::kF10)}, "ARE YOU SURE"},
      {"S does nothing", {InputEvent::Char('S')}, ""},
      {"R does nothing", {InputEvent::Char('R')}, ""},
      {"C does nothing", {InputEvent::Char('C')}, ""},
      {"E does nothing", {InputEvent::Char('E')}, ""},
      {"U does nothing", {InputEvent::Char('U')}, ""},
      {"X does nothing", {InputEvent::Char('X')}, ""},
      {"F6 does nothing", {Extended(0x40)}, ""},
      {"Esc in a menu goes back", {InputEvent::Char('s'), kEsc}, ""},
      {"Esc in the exit box goes back", {InputEvent::Char('x'), kEsc}, ""},
  };
  for (const Case& c : cases) {
    for (const InputEvent& key : c.keys) terminal.Push(key);
    RunUntilKeysRunOut();
    std::string screenText;
    for (int row = 6; row <= 25; ++row) screenText += Row(row);
    if (*c.shows) {
      EXPECT_NE(screenText.find(c.shows), std::string::npos) << c.name;
    } else {
      EXPECT_EQ(screenText, std::string(20 * 80, ' ')) << c.name;
    }
    EXPECT_EQ(Row(2, 2, 11), " QUILLON :") << c.name;
  }
}

TEST_F(MainLoopTest, OnlyTheLastKeyTypedAheadCounts) {
  terminal.PushTypedAhead({InputEvent::Char('s'), InputEvent::Char('r')});
  RunUntilKeysRunOut();
  EXPECT_EQ(Row(9, 15, 63), "                  R E C E I V E                  ");
}

TEST_F(MainLoopTest, KeysLeftAfterAFunctionAreThrownAway) {
  // Esc leaves the menu; the "u" typed with it is dropped before the main
  // screen waits again (no OPTION menu). Nothing here reads a directory, so
  // the test runs the same wherever it is started.
  terminal.Push(InputEvent::Char('c'));
  terminal.PushTypedAhead({kEsc, InputEvent::Char('u')});
  RunUntilKeysRunOut();
  EXPECT_EQ(Row(9), std::string(80, ' '));
}

TEST_F(MainLoopTest, SendAndReceiveResetTheCableAndClearTheAbortFlag) {
  struct Case {
    const char* name;
    std::vector<InputEvent> keys;
    int resets;
    bool abortAfter;
  };
  const Case cases[] = {
      {"Send, Esc", {InputEvent::Char('s'), kEsc}, 1, false},
      {"Send BACKUP opens the selector", {InputEvent::Char('s'), kUp, kUp, kEnter}, 2, false},
      {"Receive, Esc", {InputEvent::Char('r'), kEsc}, 1, false},
      {"Receive BACKUP resets twice", {InputEvent::Char('r'), kUp, kUp, kUp, kUp, kEnter}, 2, false},
      {"Convert leaves both alone", {InputEvent::Char('c'), kUp, kEnter}, 0, true},
      {"Util leaves both alone", {InputEvent::Char('u'), kEsc}, 0, true},
  };
  for (const Case& c : cases) {
    port.writes = 0;
    link.cancel().Raise(platform::CancelReason::kCaller);
    for (const InputEvent& key : c.keys) terminal.Push(key);
    RunUntilKeysRunOut();
    EXPECT_EQ(ResetsSoFar(), c.resets) << c.name;
    EXPECT_EQ(link.stopped(), c.abortAfter) << c.name;
  }
}

TEST_F(MainLoopTest, SendBackupOpensTheSelectorAndReceiveBackupAsksAName) {
  for (InputEvent key : {InputEvent::Char('s'), kUp, kUp, kEnter}) terminal.Push(key);
  RunUntilKeysRunOut();
  EXPECT_EQ(Row(1, 1, 24), "[ENTER] to select a file");
  for (InputEvent key : {InputEvent::Char('r'), kUp, kUp, kUp, kUp, kEnter}) terminal.Push(key);
  RunUntilKeysRunOut();
  EXPECT_EQ(Row(10, 30, 50), "     Backup name     ");
}

// A box over the file selector (here: the file is no backup) parks the
// cursor without wiping the list's row 3 under it.
TEST_F(MainLoopTest, ABoxOverTheSelectorLeavesItsRowsWhole) {
  testing_support::TempDirectory here;
  testing_support::WriteFile("mybak.92B", "not a backup");
  for (InputEvent key : {InputEvent::Char('s'), kUp, kUp, kEnter, InputEvent::Char('O'), kEnter}) terminal.Push(key);
  RunUntilKeysRunOut();
  EXPECT_EQ(Row(10, 9, 39), "mybak.92B is not a TI-92 backup") << "the box is up";
  EXPECT_EQ(Row(3, 1, 13), "mybak    92B ");
  EXPECT_EQ(AttrAt(2, 3), AttrAt(1, 3));
  EXPECT_FALSE(screen().cursorVisible());
}

TEST_F(MainLoopTest, ExitConfirmationBox) {
  terminal.Push(InputEvent::Char('x'));
  RunUntilKeysRunOut();
  EXPECT_EQ(Row(9, 29, 51), "\xC9" + std::string(21, '\xCD') + "\xBB");
  EXPECT_EQ(Row(10, 29, 51), "\xBA   ARE YOU SURE ?    \xBA");
  EXPECT_EQ(Row(11, 29, 51), "\xBA ESC=NO    ENTER=YES \xBA");
  EXPECT_EQ(Row(12, 29, 51), "\xBA" + std::string(21, ' ') + "\xBA");
  EXPECT_EQ(Row(13, 29, 51), "\xC8" + std::string(21, '\xCD') + "\xBC");
  EXPECT_EQ(AttrAt(29, 9), 0x0E);
  EXPECT_EQ(AttrAt(31, 10), 0x07);
  EXPECT_EQ(AttrAt(31, 11), 0x0F);
  EXPECT_EQ(AttrAt(49, 11), 0x0F);
  EXPECT_EQ(AttrAt(50, 11), 0x0E);  // the rest of the box as cleared
}

TEST_F(MainLoopTest, ExitConfirmationEndsWithCodeZeroOnACleanScreen) {
  struct Case {
    const char* name;
    std::vector<std::vector<InputEvent>> waits;
  };
  const Case cases[] = {
      {"Enter", {{kEnter}}},
      {"other keys are ignored", {{InputEvent::Char('y')}, {Extended(scan::kF1)}, {kEnter}}},
      {"last of the keys typed ahead counts", {{kEsc, kEnter}}},
  };
  for (const Case& c : cases) {
    platform::WriteText("leftover");
    for (const auto& wait : c.waits) terminal.PushTypedAhead(wait);
    try {
      shell::ConfirmExit();
      ADD_FAILURE() << c.name << ": returned";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0) << c.name;
    }
    EXPECT_EQ(Row(1), "QUILLON 2.0" + std::string(69, ' ')) << c.name;
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << c.name << row;
    EXPECT_EQ(AttrAt(1, 1), 0x07) << c.name;
    EXPECT_EQ(console.cursorRow(), 2) << c.name;
    EXPECT_EQ(console.cursorColumn(), 1) << c.name;
  }
}

TEST_F(MainLoopTest, EscInTheExitBoxReturns) {
  terminal.Push(kEsc);
  shell::ConfirmExit();  // returns: no exit
  EXPECT_TRUE(terminal.scriptEmpty());
}

TEST_F(MainLoopTest, CtrlCEndsWithCaretCAndCode255) {
  terminal.Push(InputEvent::Of(InputEvent::kBreak));
  try {
    shell::MainLoop(link);
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 255);
  }
  EXPECT_EQ(Row(3, 2, 3), "^C");
}

// A port switch on the command line means the configuration file is not
// read, even when there is one.
TEST_F(MainLoopTest, StartUpReadsTheConfigurationOnlyWithoutParameters) {
  testing_support::TempDirectory directory;
  {
    FILE* f = std::fopen("quill.cfg", "wb");
    std::fputc(1, f);
    std::fputc(7, f);
    std::fclose(f);
  }
  struct Case {
    std::vector<const char*> argv;
    int port;
    bool graphLink;
  };
  const Case cases[] = {{{"voskara"}, 7, true}, {{"voskara", "-2"}, 2, false}, {{"voskara", "-8", "x"}, 8, false}};
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.argv) argv.push_back(const_cast<char*>(a));
    SetArguments(static_cast<int>(argv.size()), argv.data());
    link.port = {};
    std::ostringstream out;
    shell::ReadCommandLine(link, out);
    EXPECT_FALSE(testing_support::RunUntilKeysRunOut([&] { shell::MainProgram(link); }));
    EXPECT_EQ(link.port.number, c.port) << c.argv.size();
    EXPECT_EQ(link.port.graphLink, c.graphLink) << c.argv.size();
    EXPECT_EQ(out.str(), "");
  }
  SetArguments(0, nullptr);
}

}  // namespace

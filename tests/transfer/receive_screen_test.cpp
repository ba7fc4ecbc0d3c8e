// The receives' screens, with no calculator on the cable: a key pressed
// before anything arrives stops them where they wait for the first header.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/utf8.h"
#include "ti92/models.h"

#include "console/keys.h"
#include "support/scripted_run.h"
#include "transfer/receive_grouped.h"
#include "kit/status_row.h"
#include "screens/receive_screen.h"
#include "screens/receives.h"
#include "transfer_fixture.h"

using namespace transfer;

namespace {

class ReceiveScreenTest : public testing_support::TransferTest {
 protected:
  ReceiveScreenTest() { link.port.number = 6; }  // Graph Link, nothing attached

  void PressKeyWhileWaiting() { terminal.PushAfterPolls(1, platform::InputEvent::Char('q')); }

  void ExpectReceivingWindow() {
    std::string inside(60, ' ');
    EXPECT_EQ(Row(4, 9, 70), "\xC9" + std::string(60, '\xCD') + "\xBB");
    EXPECT_EQ(Row(5, 9, 70), "\xBA" + std::string(25, ' ') + "RECEIVING" + std::string(26, ' ') + "\xBA");
    for (int row = 6; row <= 18; ++row) EXPECT_EQ(Row(row, 9, 70), "\xBA" + inside + "\xBA") << row;
    EXPECT_EQ(Row(19, 9, 70),
              "\xBA" + std::string(21, ' ') + "Press a key to Quit " + std::string(19, ' ') + "\xBA");
    EXPECT_EQ(Row(20, 9, 70), "\xBA" + inside + "\xBA");
    EXPECT_EQ(Row(21, 9, 70), "\xC8" + std::string(60, '\xCD') + "\xBC");
    EXPECT_EQ(AttrAt(9, 4), 0x0E);    // yellow frame on black
    EXPECT_EQ(AttrAt(35, 5), 0x07);   // light grey on black
    EXPECT_EQ(AttrAt(31, 19), 0x07);
    EXPECT_EQ(AttrAt(69, 20), 0x0E);  // the cleared inside, in the box's colours
  }
};

TEST_F(ReceiveScreenTest, IndividualFilesWindowAndListArea) {
  PressKeyWhileWaiting();
  screens::ReceiveToIndividualFiles(link);
  ExpectReceivingWindow();
  // The console window is the list area, the cursor at its top left.
  EXPECT_EQ(console.windowLeft(), 12);
  EXPECT_EQ(console.windowTop(), 9);
  EXPECT_EQ(console.windowRight(), 67);
  EXPECT_EQ(console.windowBottom(), 18);
  EXPECT_EQ(console.cursorRow(), 1);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_TRUE(link.stopped());
  EXPECT_TRUE(console.KeyWaiting());  // the key stays for the next reader
  EXPECT_TRUE(testing_support::FilesHere().empty());
}

TEST_F(ReceiveScreenTest, GroupNameBox) {
  terminal.PushText("grp");
  EXPECT_FALSE(testing_support::RunUntilKeysRunOut([&] { screens::ReceiveToGroupedFile(link); }));  // still typing
  EXPECT_EQ(Row(9, 29, 51), "\xC9" + std::string(21, '\xCD') + "\xBB");
  EXPECT_EQ(Row(10, 29, 51), "\xBA     Groupe name     \xBA");
  EXPECT_EQ(Row(11, 29, 51), "\xBA" + std::string(21, ' ') + "\xBA");
  EXPECT_EQ(Row(12, 29, 51), "\xBAgrp" + std::string(18, ' ') + "\xBA");
  EXPECT_EQ(Row(13, 29, 51), "\xBA" + std::string(21, ' ') + "\xBA");
  EXPECT_EQ(Row(14, 29, 51), "\xC8" + std::string(21, '\xCD') + "\xBC");
  EXPECT_EQ(AttrAt(29, 9), 0x1F);   // white on blue
  EXPECT_EQ(AttrAt(30, 10), 0x1F);
  EXPECT_EQ(AttrAt(31, 12), 0x1F);
}

TEST_F(ReceiveScreenTest, GroupedReceiveShowsTheReceivingWindowAfterTheName) {
  terminal.PushText("grp\r");
  PressKeyWhileWaiting();
  screens::ReceiveToGroupedFile(link);
  ExpectReceivingWindow();
  EXPECT_EQ(console.windowLeft(), 12);
  EXPECT_EQ(console.windowBottom(), 18);
  EXPECT_TRUE(testing_support::FilesHere().empty());  // nothing arrived: no file
}

// The box offers the directory's name; Esc erases it, then Enter on the
// empty line or a second Esc leaves without receiving.
TEST_F(ReceiveScreenTest, AnEmptyGroupNameOrEscReceivesNothing) {
  for (const char* keys : {"\x1b\r", "\x1b\x1b"}) {
    terminal.PushText(keys);
    screens::ReceiveToGroupedFile(link);
    EXPECT_EQ(Row(5, 35, 43), std::string(9, ' ')) << keys;  // no receiving window
    EXPECT_FALSE(link.stopped()) << keys;
    EXPECT_TRUE(terminal.scriptEmpty()) << keys;
    EXPECT_TRUE(testing_support::FilesHere().empty()) << keys;
  }
}

TEST_F(ReceiveScreenTest, TheGroupNameOfferedIsTheDirectorysCutToEightCharacters) {
  struct Case {
    const char* directory;
    const char* offered;
  } cases[] = {{"songs", "songs"}, {"homework2027", "homework"}, {"réseau.d", "réseau.d"}};
  for (const Case& c : cases) {
    std::filesystem::create_directory(c.directory);
    std::filesystem::current_path(c.directory);
    EXPECT_EQ(DirectoryGroupName(), c.offered);
    EXPECT_FALSE(testing_support::RunUntilKeysRunOut([&] { screens::ReceiveToGroupedFile(link); }));
    EXPECT_EQ(ShownRow(12, 30, 50), platform::Utf8Fit(c.offered, 21)) << c.directory;  // under the title
    std::filesystem::current_path("..");
  }
}

TEST_F(ReceiveScreenTest, AnUnusableGroupNameIsAskedAgain) {
  const std::string refused[] = {"a/b\r", "/\r", "x\x7F\r"};
  for (const std::string& name : refused) terminal.PushText(name);
  terminal.PushText("longgroupname\r");
  PressKeyWhileWaiting();
  screens::ReceiveToGroupedFile(link);
  EXPECT_EQ(terminal.tones().size(), 2u * 3);  // one beep (on, off) for each refusal
  ExpectReceivingWindow();
}

// The final line says how long the receive took and how fast, timed from
// the first variable (the minute the user took to start the send on the
// calculator does not count), for a receive of a second or more that came to
// its end; it lists every name, marked where its checksums did not hold.
TEST_F(ReceiveScreenTest, TheFinalLineSaysHowLongAndMarksDamagedNames) {
  struct Case {
    const char* what;
    int msPerVariable;
    transfer::TransferEnd end;
    const char* into;
    const char* final;
  } cases[] = {
      {"timed", 1050, transfer::TransferEnd::kDone, "",
       "Received 2 variables in 2.1 s, 20 KB/s: a.92E, b.92E (checksum error)"},
      {"grouped", 1050, transfer::TransferEnd::kDone, "g.92_",
       "Received 2 variables into g.92_ in 2.1 s, 20 KB/s: a.92E, b.92E (checksum error)"},
      {"short", 400, transfer::TransferEnd::kDone, "", "Received 2 variables: a.92E, b.92E (checksum error)"},
      {"stopped", 1050, transfer::TransferEnd::kStopped, "",
       "Stopped by a key after 2 variables: a.92E, b.92E (checksum error)"},
  };
  for (const Case& c : cases) {
    std::chrono::steady_clock::time_point now{};
    kit::SetStatusClock([&now] { return now; });
    screens::ReceiveScreen screen(link, screens::ReceiveScreen::Names::kFiles, c.into);
    screen.Waiting("COM1");
    now += std::chrono::minutes{1};
    for (const char* name : {"a.92E", "b.92E"}) {
      screen.Started(name, 21504);
      now += std::chrono::milliseconds{c.msPerVariable};
      screen.Arrived(std::string(name) == "a.92E");
      screen.Written(name);
    }
    screen.Ended(c.end);
    kit::SetStatusClock(nullptr);
    EXPECT_EQ(kit::StandingFinal(), c.final) << c.what;
  }
}

// The waiting line names the link's calculator, the one chosen (or last
// found); the final line the one that sent, once its first packet told
// which: a newer model by name, the TI-92 in the words it always had.
TEST_F(ReceiveScreenTest, TheLinesNameTheCalculator) {
  using ti92::Model;
  struct Case {
    Model waitingFor;
    Model sender;
    transfer::TransferEnd end;
    const char* into;
    const char* waiting;
    const char* final;
  } cases[] = {
      {Model::kTi92, Model::kTi92, transfer::TransferEnd::kDone, "", "Waiting for the TI-92 on COM1 \u2013 any key stops",
       "Received 1 variable: a.92E"},
      {Model::kTi89, Model::kTi89, transfer::TransferEnd::kDone, "", "Waiting for the TI-89 on COM1 \u2013 any key stops",
       "Received 1 variable from the TI-89: a.92E"},
      {Model::kTi92, Model::kVoyage200, transfer::TransferEnd::kDone, "g.92_",
       "Waiting for the TI-92 on COM1 \u2013 any key stops", "Received 1 variable from the Voyage 200 into g.92_: a.92E"},
      {Model::kTi92Plus, Model::kTi92, transfer::TransferEnd::kDone, "",
       "Waiting for the TI-92 Plus on COM1 \u2013 any key stops", "Received 1 variable: a.92E"},
      {Model::kTi89, Model::kTi89, transfer::TransferEnd::kStopped, "",
       "Waiting for the TI-89 on COM1 \u2013 any key stops", "Stopped by a key after 1 variable from the TI-89: a.92E"},
  };
  for (const Case& c : cases) {
    link.calculator = c.waitingFor;
    screens::ReceiveScreen screen(link, screens::ReceiveScreen::Names::kFiles, c.into);
    screen.Waiting("COM1");
    EXPECT_EQ(ShownRow(25, 1, 79), platform::Utf8Fit(c.waiting, 79)) << c.final;
    link.calculator = c.sender;
    screen.Started("a.92E", 10);
    screen.Arrived(true);
    screen.Written("a.92E");
    screen.Ended(c.end);
    EXPECT_EQ(kit::StandingFinal(), c.final);
  }
  link.calculator = Model::kTi89;
  screens::ReceiveScreen nothing(link, screens::ReceiveScreen::Names::kFiles);
  nothing.Ended(transfer::TransferEnd::kStopped);
  EXPECT_EQ(kit::StandingFinal(), "Stopped by a key before any variable arrived") << "no sender yet";
}

}  // namespace

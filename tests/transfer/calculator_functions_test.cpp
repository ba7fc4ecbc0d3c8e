// The backup and screen functions as the user meets them, on every cable
// against the virtual TI-92: the boxes, the status row and the files left.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "platform/byte_file.h"
#include "sim_transfer_fixture.h"
#include "support/scripted_run.h"
#include "ti92/backup_file.h"
#include "ti92/models.h"
#include "screens/backup_screens.h"
#include "screens/screen_capture.h"

using namespace screens;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
using Bytes = std::vector<uint8_t>;

namespace {

class CalculatorFunctionTest : public testing_support::SimTransferTest {
 protected:
  static Bytes Memory(size_t size) {
    Bytes memory(size);
    for (size_t i = 0; i < size; ++i) memory[i] = static_cast<uint8_t>(i * 31 + 5);
    return memory;
  }
  void SendFile(const std::string& name) {
    platform::ByteFile file;
    file.OpenForReading(name);
    screens::SendBackupFile(link, file);
  }
  void PressLater(char c) { terminal.PushAfterPolls(1, platform::InputEvent::Char(c)); }
};

TEST_P(CalculatorFunctionTest, BackupIsKeptInTheNamedFileAndRestoredAfterYes) {
  calc.SetBackupImage("1.11", Memory(3000));
  terminal.PushText("mem\r");
  screens::ReceiveBackupToFile(link);
  EXPECT_EQ(ShownRow(25, 1, 45), "Received the backup mem.92B (3,000 bytes)    ");
  const auto parsed = ti92::ParseBackupFile(ReadBytes("mem.92B"));
  ASSERT_TRUE(parsed.backup) << parsed.fault;
  EXPECT_EQ(parsed.backup->memory, Memory(3000));

  FreshCalculator();
  terminal.Push(platform::InputEvent::Char('y'));
  SendFile("mem.92B");
  EXPECT_EQ(calc.backupImage(), Memory(3000));
  EXPECT_EQ(calc.romVersion(), "1.11");
  EXPECT_EQ(ShownRow(25, 1, 35), "Restored mem.92B (3,000 bytes)     ");
}

// A damaged block stops the receive and leaves an earlier good backup of the
// name as it was: a block shorter than announced, a block whose checksum is
// wrong, and blocks that add up to more than any TI-92 holds.
TEST_P(CalculatorFunctionTest, ADamagedBackupIsNeverStored) {
  using Block = sim::VirtualTi92::DamagedBlock;
  const Bytes good = ti92::BuildBackupFile({"1.11", Memory(5000)});
  const Block whole{10, Memory(10), false};
  struct Case {
    std::vector<Block> blocks;
    std::string damage;
  };
  const Case cases[] = {
      {{{1024, Memory(2), false}, {10, Memory(10), true}}, "block 1: length"},
      {{whole, {10, Memory(10), true}}, "block 2: checksum"},
      {{whole, whole, {10, Memory(11), false}}, "block 3: length"},
      {std::vector<Block>(1025, Block{1024, Memory(1024), false}), "more than 1 MiB"},
  };
  for (const Case& c : cases) {
    FreshCalculator();
    WriteBytes("bk.92B", good);
    calc.SetDamagedBackup(c.blocks);
    terminal.PushText("bk\r");
    ReceiveBackupToFile(link);
    const std::string line = "The backup from the TI-92 is damaged (" + c.damage + "); nothing was written";
    EXPECT_EQ(ShownRow(25, 1, static_cast<int>(line.size())), line);
    EXPECT_EQ(ReadBytes("bk.92B"), good) << c.damage;
    EXPECT_FALSE(calc.HasByteForPc()) << c.damage << ": the rest was taken and acknowledged";
    EXPECT_EQ(testing_support::FilesHere(), std::vector<std::string>{"bk.92B"}) << c.damage;
  }
}

// Timed from the request, which the calculator answers at once; the clock
// moves 2.1 s each time it is read.
TEST_P(CalculatorFunctionTest, ABackupOfASecondOrMoreSaysHowLongItTook) {
  calc.SetBackupImage("1.11", Memory(3000));
  std::chrono::steady_clock::time_point now{};
  kit::SetStatusClock([&now] { return now += std::chrono::milliseconds{2100}; });
  terminal.PushText("mem\r");
  screens::ReceiveBackupToFile(link);
  kit::SetStatusClock(nullptr);
  EXPECT_EQ(kit::StandingFinal(), "Received the backup mem.92B (3,000 bytes) in 2.1 s, 1.4 KB/s");
}

TEST_P(CalculatorFunctionTest, TheBackupNameOffersBackupAndEscLeavesTheBox) {
  calc.SetBackupImage("1.11", Memory(100));
  terminal.PushText("\r");  // takes the name offered
  screens::ReceiveBackupToFile(link);
  EXPECT_EQ(ShownRow(25, 1, 42), "Received the backup backup.92B (100 bytes)");

  FreshCalculator();
  terminal.PushText("\x1b\x1b");  // erases the name, then leaves
  screens::ReceiveBackupToFile(link);
  EXPECT_EQ(ShownRow(12, 30, 50), std::string(21, ' '));
  EXPECT_TRUE(calc.packetsFromPc().empty());
  EXPECT_EQ(testing_support::FilesHere(), std::vector<std::string>{"backup.92B"});
  EXPECT_TRUE(terminal.scriptEmpty());
}

TEST_P(CalculatorFunctionTest, RestoreAsksFirstAndRefusesWhatIsNoBackup) {
  WriteBytes("mem.92B", ti92::BuildBackupFile({"1.11", Memory(10)}));
  terminal.Push(platform::InputEvent::Char('n'));
  SendFile("mem.92B");
  EXPECT_NE(ShownRow(10).find("Restore mem.92B? The TI-92's memory will be replaced. (Y/N)"), std::string::npos);
  EXPECT_TRUE(calc.packetsFromPc().empty());

  WriteBytes("junk.92B", Bytes(100, 7));
  terminal.Push(platform::InputEvent::Char(' '));
  SendFile("junk.92B");
  EXPECT_NE(ShownRow(10).find("junk.92B is not a TI-92 backup: it is not a TI-92 file"), std::string::npos);
  EXPECT_TRUE(calc.packetsFromPc().empty());
}

TEST_P(CalculatorFunctionTest, ScreenGoesToTheNextFreeNumberWithAPreview) {
  WriteBytes("SCREEN01.png", {1});
  terminal.Push(platform::InputEvent::Char(' '));
  screens::CaptureScreenToPng(link);
  EXPECT_EQ(ReadBytes("SCREEN01.png"), Bytes{1});
  EXPECT_GT(ReadBytes("SCREEN02.png").size(), 8u);
  EXPECT_EQ(ShownRow(25, 1, 36), "Saved SCREEN02.png (240x128) – press");
  // The default screen's frame: its top left point and the dark top edge.
  EXPECT_EQ(ShownRow(5, 10, 12), "⡏⠉⠉");
}

// The key after a final line is not swallowed: it clears the line and is
// there for whatever reads keys next, as after a send.
TEST_P(CalculatorFunctionTest, TheKeyAfterAFinalLineActs) {
  calc.SetBackupImage("1.11", Memory(100));
  terminal.PushText("bk\rs");
  ReceiveBackupToFile(link);
  EXPECT_EQ(kit::StandingFinal(), "Received the backup bk.92B (100 bytes)");
  EXPECT_EQ(kit::TakeKey(), 's');
  EXPECT_EQ(kit::StandingFinal(), "");

  terminal.PushText("s");
  CaptureScreenToPng(link);
  EXPECT_EQ(ShownRow(5, 10, 12), "⡏⠉⠉") << "the preview stands until the key";
  EXPECT_EQ(kit::TakeKey(), 's');
  EXPECT_EQ(kit::StandingFinal(), "");
}

TEST_P(CalculatorFunctionTest, AScreenWithAWrongChecksumIsKeptAndMarked) {
  calc.SetDamagedAnswers(true);
  terminal.Push(platform::InputEvent::Char(' '));
  CaptureScreenToPng(link);
  EXPECT_EQ(ShownRow(25, 1, 60), "Saved SCREEN01.png (checksum error) (240x128) – press a key ");
  EXPECT_GT(ReadBytes("SCREEN01.png").size(), 8u);
}

TEST_P(CalculatorFunctionTest, AKeyStopsAWaitAndTheLineSaysSo) {
  link.port.number = 0;  // a cable with nothing on it
  terminal.PushAfterPolls(50, platform::InputEvent::Char('q'));
  terminal.PushAfterPolls(100, platform::InputEvent::Char(' '));
  screens::CaptureScreenToPng(link);
  EXPECT_EQ(ShownRow(25, 1, 42), "Screen capture stopped: nothing was writte");
  EXPECT_FALSE(testing_support::Exists("SCREEN01.png"));
}

// On the two-wire cable, where every bit waits for the calculator and so the
// row can be looked at between any two counts.
class StatusRowTest : public CalculatorFunctionTest {};

// The status row while each request runs, every line it shows before the
// final one: the wait, then each count in the words of its screen.
TEST_P(StatusRowTest, TheStatusRowTellsTheWaitAndEachCount) {
  struct Case {
    const char* what;
    ti92::Model model;
    std::function<void()> run;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"backup", ti92::Model::kTi92,
       [&] {
         calc.SetBackupImage("1.11", Memory(2500));
         terminal.PushText("bk\r");
         ReceiveBackupToFile(link);
       },
       {"Waiting for the TI-92 – any key stops", "Receiving the backup: block 1, 1,024 bytes",
        "Receiving the backup: block 2, 2,048 bytes", "Receiving the backup: block 3, 2,500 bytes"}},
      {"restore", ti92::Model::kTi92,
       [&] {
         WriteBytes("bk.92B", ti92::BuildBackupFile({"1.11", Memory(2500)}));
         terminal.Push(platform::InputEvent::Char('y'));
         SendFile("bk.92B");
       },
       {"Waiting for the TI-92 – any key stops", "Restoring the backup: block 1, 1,024 bytes",
        "Restoring the backup: block 2, 2,048 bytes", "Restoring the backup: block 3, 2,500 bytes"}},
      {"screen", ti92::Model::kTi92,
       [&] {
         terminal.Push(platform::InputEvent::Char(' '));
         CaptureScreenToPng(link);
       },
       {"Waiting for the TI-92 – any key stops"}},
      {"backup of a TI-89", ti92::Model::kTi89,
       [&] {
         calc.memory() = {{"main", "a", 0x12, Memory(10)}, {"work", "b", 0x0B, Memory(20)}};
         terminal.PushText("bk\r");
         ReceiveBackupToFile(link);
       },
       // The last count comes after the last packet, and the final line writes over it at once.
       {"Reading the variables of the TI-89 – any key stops", "Receiving the backup: 1 variable, 16 bytes"}},
  };
  for (const Case& c : cases) {
    FreshCalculator();
    calc.SetModel(c.model);
    link.calculator = c.model;
    std::vector<std::string> rows;
    calc.SetIdleTicker([&](long) {
      std::string row = ShownRow(25);
      row.erase(row.find_last_not_of(' ') + 1);
      if (!row.empty() && (rows.empty() || rows.back() != row)) rows.push_back(row);
    });
    c.run();
    if (!rows.empty() && rows.back() == kit::StandingFinal()) rows.pop_back();
    EXPECT_EQ(rows, c.rows) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cables, CalculatorFunctionTest, testing_support::AllCables(),
                         testing_support::CableName);
INSTANTIATE_TEST_SUITE_P(TwoWire, StatusRowTest, ::testing::Values(1), testing_support::CableName);

}  // namespace

// The transfers as a program without a screen runs them: no console is
// installed at all, the virtual TI-92 is on the cable, and what each
// transfer tells is written down by a recorder (the PC's own requests give
// what they fetched).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "support/files.h"
#include "support/recording_report.h"
#include "support/sim_fixture.h"
#include "support/temp_directory.h"
#include "tilink/port_label.h"
#include "file_images.h"
#include "group_file_image.h"
#include "platform/byte_file.h"
#include "sim/packet_bytes.h"
#include "sim/variable_file.h"
#include "transfer/calculator_requests.h"
#include "transfer/receive_grouped.h"
#include "transfer/receive_individual.h"
#include "transfer/send_at_variable_file.h"
#include "transfer/send_group_file.h"
#include "transfer/send_grouped_file.h"
#include "transfer/send_variable_file.h"

namespace {

using Events = std::vector<std::string>;

// The calculator on the cable of the test's parameter, and a terminal that
// no console reads: nothing stands for a user, so a wait that lasts stops
// at the link's limit.
class ReportTest : public ::testing::TestWithParam<int> {
 protected:
  ReportTest() { sim.link.SetTimeout(std::chrono::milliseconds(500)); }
  void SetUp() override { ASSERT_FALSE(platform::HasConsole()); }

  std::string Port() const { return "waiting " + tilink::PortLabel(static_cast<uint8_t>(GetParam())); }

  testing_support::TempDirectory dir;
  platform::HeadlessTerminal nobody;
  testing_support::SimLink sim{GetParam(), nobody};
  tilink::Link& link = sim.link;
  testing_support::RecordingReport report;
};

const sim::Variable kProgram{"main", "prog1", 0x12, {1, 2, 3, 4, 5}};
const sim::Variable kText{"work", "note", 0x0B, {0, 1, 'h', 'i', 0}};

TEST_P(ReportTest, IndividualFilesNameEachFileWrittenAndEndAtTheCalculatorsEot) {
  sim.calc.QueueSend({kProgram, kText});
  transfer::ReceiveIndividualFiles(link, report);
  EXPECT_EQ(report.events, (Events{Port(), "started prog1.92P 5", "arrived", "written prog1.92P",
                                   "started note.92T 5", "arrived", "written note.92T", "ended done"}));
  EXPECT_GT(report.counts, 0);
  EXPECT_EQ(testing_support::FilesHere(), (std::vector<std::string>{"note.92T", "prog1.92P"}));
}

TEST_P(ReportTest, AGroupedFileNamesEachRecordAndEndsWithTheFile) {
  sim.calc.QueueSend({kProgram, kText});
  transfer::ReceiveGroupedFile(link, "grp.92_", report);
  EXPECT_EQ(report.events, (Events{Port(), "started prog1 5", "arrived", "written prog1", "started note 5",
                                   "arrived", "written note", "ended done"}));
  EXPECT_EQ(testing_support::FilesHere(), std::vector<std::string>{"grp.92_"});
}

TEST_P(ReportTest, ACalculatorThatNeverSendsStopsAtTheWaitLimitWithNothingWritten) {
  sim.calc.SetIdleHandler(nullptr, 0);
  transfer::ReceiveIndividualFiles(link, report);
  EXPECT_EQ(report.events, (Events{Port(), "ended stopped"}));
  EXPECT_EQ(link.cancel().reason(), platform::CancelReason::kTimeout);
  EXPECT_TRUE(testing_support::FilesHere().empty());
}

// What a send of `bytes` as the file "f" by `send` told.
template <typename Send>
void SendFile(tilink::Link& link, const std::vector<uint8_t>& bytes, Send send, transfer::TransferReport& report) {
  testing_support::WriteBytes("f", bytes);
  platform::ByteFile file;
  file.OpenForReading("f");
  send(link, file, report);
  file.Close();
}

TEST_P(ReportTest, AVariableFileIsCountedStartedSentAndDone) {
  SendFile(link, sim::EncodeVariableFile(kProgram), transfer::SendVariableFile, report);
  EXPECT_EQ(report.events, (Events{"counted 1", Port(), "started main\\prog1 5", "sent main\\prog1 5", "ended done"}));
  EXPECT_EQ(report.lastCount, "Sending main\\prog1 5/5");
  ASSERT_NE(sim.calc.Find("main", "prog1"), nullptr);
  EXPECT_EQ(sim.calc.Find("main", "prog1")->contents, kProgram.contents);
}

TEST_P(ReportTest, AGroupFileTellsEachVariableAndEachRefusal) {
  sim.calc.RefuseNextVariables(1);
  const std::vector<uint8_t> group =
      testing_support::GroupFileImage({{"a", 0x00, {1, 2}}, {"b", 0x12, {3, 4, 5}}});
  SendFile(link, group, transfer::SendGroupFile, report);
  EXPECT_EQ(report.events, (Events{"counted 2", Port(), "started \\a 2", "refused \\a 3", "started \\b 3",
                                   "sent \\b 3", "ended done"}));
  EXPECT_EQ(sim.calc.Find("main", "a"), nullptr);
  EXPECT_NE(sim.calc.Find("main", "b"), nullptr);
}

TEST_P(ReportTest, AGroupedFilePlaysItsRecordsBack) {
  SendFile(link, testing_support::Recording({kProgram}), transfer::SendGroupedFile, report);
  EXPECT_EQ(report.events, (Events{"counted 1", Port(), "sent main\\prog1 5", "ended done"}));
  EXPECT_NE(sim.calc.Find("main", "prog1"), nullptr);
}

TEST_P(ReportTest, ADamagedFileIsToldAndNothingGoes) {
  SendFile(link, {'*', '*', 'T', 'I'}, transfer::SendAtVariableFile, report);
  ASSERT_EQ(report.events.size(), 1u);
  EXPECT_EQ(report.events[0].rfind("damaged f: ", 0), 0u) << report.events[0];
  EXPECT_TRUE(sim.calc.packetsFromPc().empty());
}

// What the PC asks of the calculator by itself needs no screen either: the
// backup both ways, the screen, the list and one variable by name.
TEST_P(ReportTest, EachRequestOfThePcRunsWithNoConsole) {
  const std::vector<uint8_t> memory(2500, 0x5A);
  sim.calc.SetBackupImage("1.11", memory);
  transfer::Backup backup;
  ASSERT_TRUE(transfer::ReceiveBackup(link, backup, report));
  EXPECT_EQ(backup.memory, memory);
  EXPECT_EQ(report.lastCount, "Receiving backup 2500/0 blocks 3");
  sim.calc.SetBackupImage("1.11", {});
  ASSERT_TRUE(transfer::SendBackup(link, backup, report));

  std::vector<uint8_t> pixels;
  bool checksumOk = false;
  ASSERT_TRUE(transfer::CaptureScreen(link, pixels, checksumOk, report));
  EXPECT_TRUE(checksumOk);
  EXPECT_EQ(pixels, sim::DefaultScreen());

  sim.calc.memory() = {kProgram, kText};
  std::vector<transfer::CalculatorEntry> entries;
  ASSERT_TRUE(transfer::ReadVariableList(link, entries, report));
  EXPECT_EQ(entries.size(), 4u);  // two folders, two variables
  transfer::FetchedVariable fetched;
  ASSERT_TRUE(transfer::GetVariable(link, kText.type, "work\\note", fetched, report));
  EXPECT_TRUE(fetched.found);
  EXPECT_FALSE(link.stopped());
}

INSTANTIATE_TEST_SUITE_P(Cables, ReportTest, testing_support::AllCables(), testing_support::CableName);

}  // namespace

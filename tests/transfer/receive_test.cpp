// The receives against the virtual TI-92: the files they leave, the packets
// they answer with, and what a stop or a hostile calculator leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/status_row.h"
#include "screens/sends.h"
#include "file_images.h"
#include "group_file_image.h"
#include "support/raw_packets.h"
#include "sim/variable_file.h"
#include "sim_transfer_fixture.h"
#include "ti92/charset.h"
#include "transfer/receive_grouped.h"
#include "screens/receives.h"
#include "transfer/variable_file.h"

using namespace transfer;
using testing_support::Say;
using sim::Variable;
using testing_support::Cat;
using testing_support::Counting;
using testing_support::Record;
using testing_support::Recording;
using testing_support::FilesHere;
using testing_support::RawAck;
using testing_support::RawData;
using testing_support::RawEot;
using testing_support::RawVar;
using testing_support::RawVariable;
using testing_support::Then;
using testing_support::Turns;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

const std::vector<uint8_t> kOldFile = {'o', 'l', 'd'};

class ReceiveTest : public testing_support::SimTransferTest {
 protected:
  void PressKeyBeforeAnythingArrives() {
    terminal.PushAfterPolls(1, platform::InputEvent::Char('q'));
  }

  // Sends a file back to a calculator whose memory starts empty.
  template <typename Send>
  void SendBack(Send send, const std::string& name) {
    platform::ByteFile file;
    file.OpenExisting(name);
    send(link, file);
  }

  std::vector<uint8_t> CommandsFromPc() {
    std::vector<uint8_t> commands;
    for (const auto& packet : calc.packetsFromPc()) commands.push_back(packet[1]);
    return commands;
  }
};

class IndividualReceiveTest : public ReceiveTest {};
class GroupedReceiveTest : public ReceiveTest {
 protected:
  void ReceiveAs(const std::string& groupName) {
    terminal.PushText(groupName + "\r");
    screens::ReceiveToGroupedFile(link);
  }
};

// --- Receive to individual files

std::vector<uint8_t> StoredFile(const std::string& folder, const Variable& var) {
  auto header = BuildVariableFileHeader(folder, var.name, var.type, static_cast<uint32_t>(var.contents.size()));
  return Cat({std::vector<uint8_t>(header.begin(), header.end()), testing_support::DataBlock(var.contents)});
}

TEST_P(IndividualReceiveTest, StoresEachVariableInItsFile) {
  Variable prog1{"main", "prog1", 0x12, Counting(300)};
  Variable x{"work", "x", 0x0E, {1, 2, 3}};
  calc.QueueSend({prog1, x});
  screens::ReceiveToIndividualFiles(link);
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"prog1.92P", "x.92#"}));
  EXPECT_EQ(ReadBytes("prog1.92P"), StoredFile("main", prog1));
  EXPECT_EQ(ReadBytes("x.92#"), StoredFile("work", x));
  EXPECT_EQ(Row(9, 12, 20), "prog1.92P");
  EXPECT_EQ(Row(10, 12, 16), "x.92#");
  EXPECT_EQ(CommandsFromPc(), (std::vector<uint8_t>{0x56, 0x09, 0x56, 0x56, 0x09, 0x56, 0x56}));
  for (const auto& packet : calc.packetsFromPc()) EXPECT_EQ(packet[0], 0x89);
  EXPECT_FALSE(link.stopped());
  EXPECT_EQ(idleKeyPresses, 0);
}

TEST_P(IndividualReceiveTest, AFileNameWithAccentsIsListedAsItsCharacters) {
  const char e = static_cast<char>(ti92::ByteOf(U'\u00e9'));
  calc.QueueSend({{"main", std::string(1, e) + "t" + e, 0x00, {1}}});
  screens::ReceiveToIndividualFiles(link);
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"\xc3\xa9t\xc3\xa9.92E"});
  EXPECT_EQ(ShownRow(9, 12, 18), "\xc3\xa9t\xc3\xa9.92E");
}

TEST_P(IndividualReceiveTest, AVariableWithoutFolderIsStoredInMain) {
  calc.QueueSend({{"", "v", 0x00, {4, 5}}});
  screens::ReceiveToIndividualFiles(link);
  EXPECT_EQ(ReadBytes("v.92E"), StoredFile("main", {"", "v", 0x00, {4, 5}}));
}

TEST_P(IndividualReceiveTest, FilesSentBackLeaveTheCalculatorAsItWas) {
  std::vector<Variable> vars = {{"main", "prog1", 0x12, Counting(300)},
                                {"work", "t", 0x0B, Counting(70)},
                                {"work", "m", 0x06, {}}};
  calc.QueueSend(vars);
  screens::ReceiveToIndividualFiles(link);
  calc.memory().clear();
  for (const char* name : {"prog1.92P", "t.92T", "m.92M"}) SendBack(screens::SendVariableFile, name);
  EXPECT_EQ(calc.memory(), vars);
}

TEST_P(IndividualReceiveTest, AKeyBeforeTheFirstHeaderLeavesOldFilesAlone) {
  WriteBytes("prog1.92P", kOldFile);
  PressKeyBeforeAnythingArrives();
  calc.QueueSend({{"main", "prog1", 0x12, {1}}});
  screens::ReceiveToIndividualFiles(link);
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"prog1.92P"});
  EXPECT_EQ(ReadBytes("prog1.92P"), kOldFile);
  EXPECT_TRUE(calc.packetsFromPc().empty());
}

TEST_P(IndividualReceiveTest, AKeyBeforeTheDataLeavesTheOldFileWhole) {
  WriteBytes("prog1.92P", kOldFile);
  calc.SendRaw(RawVar("main\\prog1", 0x12, 5));  // and then nothing: the user gives up
  screens::ReceiveToIndividualFiles(link);
  EXPECT_EQ(idleKeyPresses, 1);
  EXPECT_EQ(ReadBytes("prog1.92P"), kOldFile);
  EXPECT_EQ(Row(9, 12, 20), "prog1.92P");  // it was announced
}

TEST_P(IndividualReceiveTest, AHeaderOtherThanEotStartsAnotherVariable) {
  std::vector<uint8_t> second = RawVar("main\\b", 0x00, 1);
  second[1] = 0x15;  // not a VAR, taken as one all the same
  Say(calc, Then(RawVariable("main\\a", 0x00, {1}), {second, Cat({RawAck(), RawData({2})}), RawEot()}));
  screens::ReceiveToIndividualFiles(link);
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"a.92E", "b.92E"}));
  EXPECT_EQ(ReadBytes("b.92E"), StoredFile("main", {"", "b", 0x00, {2}}));
}

// A size no file header can hold is not wrapped into one: the variable is
// taken off the cable, nothing is written, and the final line says why.
TEST_P(IndividualReceiveTest, AVariableAnnouncingMoreThanAVariableHoldsIsNotWritten) {
  Say(calc, Then({RawVar("main\\x", 0x00, 0xFFFFFFF0u), Cat({RawAck(), RawData({1, 2})})},
                 Then(RawVariable("main\\a", 0x00, {1}), {RawEot()})));
  screens::ReceiveToIndividualFiles(link);
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"a.92E"});
  EXPECT_EQ(ShownRow(25, 1, 24), "Received 1 variable: a.9");
  EXPECT_NE(kit::StandingFinal().find("the TI-92 announced 4,294,967,280 bytes for main\\x; a variable holds at most 65,535"),
            std::string::npos)
      << kit::StandingFinal();
  EXPECT_FALSE(calc.HasByteForPc());
}

TEST_P(IndividualReceiveTest, AHostileCalculatorCannotWriteOutsideTheDirectory) {
  std::string longName(255, 'n');
  std::vector<uint8_t> big = Counting(40000);  // longer than the packet buffer
  Turns turns = RawVariable("../../x", 0x12, {1});
  turns = Then(turns, RawVariable("main\\a/b", 0x12, {2}));
  turns = Then(turns, RawVariable(longName, 0x12, {3}));
  turns = Then(turns, RawVariable("work\\big", 0x0B, big));
  turns = Then(turns, {RawVar("short", 0x00, 1, 200), Cat({RawAck(), RawData({4})}), RawEot()});
  Say(calc, turns);
  screens::ReceiveToIndividualFiles(link);
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{".._.._x.92P", "a_b.92P", "big.92T",
                                                   std::string(251, 'n') + ".92P", "short.92E"}));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "../../x.92P"));
  EXPECT_EQ(ReadBytes("big.92T"), StoredFile("work", {"", "big", 0x0B, big}));
  // A name cut at the end of its 8-byte field, the rest of the header intact.
  std::vector<uint8_t> cut = ReadBytes(std::string(251, 'n') + ".92P");
  EXPECT_EQ(cut, StoredFile("main", {"", "nnnnnnnn", 0x12, {3}}));
  EXPECT_EQ(CommandsFromPc().back(), 0x56);  // answered to the end
}

INSTANTIATE_TEST_SUITE_P(Cables, IndividualReceiveTest, testing_support::AllCables(),
                         testing_support::CableName);

// --- Receive to a grouped file, and its playback

TEST_P(GroupedReceiveTest, RecordsThePacketsOfTheTransfer) {
  calc.QueueSend({{"main", "prog1", 0x12, Counting(300)}});
  ReceiveAs("grp");
  std::vector<uint8_t> file = ReadBytes("grp.92_");
  ASSERT_EQ(file.size(), 348u);
  const auto& sent = calc.packetsToPc();  // VAR, ACK, DATA, EOT
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(file, Cat({Record(sent[0]), Record({}), Record(Cat({sent[1], sent[2]})), Record(sent[3])}));
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 2), (std::vector<uint8_t>{0x16, 0x00}));
  EXPECT_EQ(file[24], 0x00);
  EXPECT_EQ(file[26], 0x3A);
  EXPECT_EQ(file[27], 0x01);
  EXPECT_EQ(Row(9, 12, 18), "prog1  ");
  EXPECT_EQ(CommandsFromPc(), (std::vector<uint8_t>{0x56, 0x09, 0x56, 0x56}));
}

TEST_P(GroupedReceiveTest, NamesAreListedInTheCalculatorsCharacters) {
  calc.QueueSend({{"work", "\xE9t\xE9\x8C", 0x0C, {1}}});
  ReceiveAs("grp");
  EXPECT_EQ(Row(9, 12, 18), "\xC3\xA9t\xC3\xA9\xCF\x80");  // "étéπ"
}

TEST_P(GroupedReceiveTest, PlayedBackLeavesTheCalculatorAsItWas) {
  std::vector<Variable> vars = {{"main", "prog1", 0x12, Counting(300)},
                                {"work", "longname", 0x0B, Counting(50)},
                                {"work", "e", 0x00, {}}};
  calc.QueueSend(vars);
  ReceiveAs("Round12345");  // kept to 8 characters
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"Round123.92_"});
  EXPECT_EQ(Row(10, 12, 19), "longname");
  FreshCalculator();
  SendBack(screens::SendGroupedFile, "Round123.92_");
  EXPECT_EQ(calc.memory(), vars);
  EXPECT_EQ(calc.packetsFromPc().back(), (std::vector<uint8_t>{0x89, 0x92, 0x00, 0x00}));
}

// The PC answers a model of the family with its PC id (the TI-92 its own
// 0x89); a calculator of no known model gets its own id back.
TEST_P(GroupedReceiveTest, RepliesCarryTheIdOfTheModelOfTheFirstHeader) {
  const struct {
    uint8_t first, replies;
  } rows[] = {{0x89, 0x89}, {0x98, 0x08}, {0x88, 0x08}, {0x23, 0x23}};
  for (const auto& r : rows) {
    FreshCalculator();
    Turns turns = Then(RawVariable("x", 0x00, {1}), {RawEot()});
    turns[0][0] = r.first;
    Say(calc, turns);
    ReceiveAs("id");
    ASSERT_EQ(calc.packetsFromPc().size(), 4u);
    for (const auto& packet : calc.packetsFromPc()) EXPECT_EQ(packet[0], r.replies) << int{r.first};
  }
}

TEST_P(GroupedReceiveTest, AKeyBeforeTheFirstHeaderLeavesTheOldFileAlone) {
  WriteBytes("grp.92_", kOldFile);
  PressKeyBeforeAnythingArrives();
  calc.QueueSend({{"main", "x", 0x00, {1}}});
  terminal.PushText("grp\r");
  screens::ReceiveToGroupedFile(link);
  EXPECT_EQ(ReadBytes("grp.92_"), kOldFile);
  EXPECT_TRUE(calc.packetsFromPc().empty());
}

TEST_P(GroupedReceiveTest, AStopKeepsTheRecordsWrittenSoFar) {
  std::vector<uint8_t> var = RawVar("main\\x", 0x00, 1);
  calc.SendRaw(var);  // and then nothing
  ReceiveAs("cut");
  EXPECT_EQ(idleKeyPresses, 1);
  EXPECT_EQ(ReadBytes("cut.92_"), Cat({Record(var), Record({})}));
}

TEST_P(GroupedReceiveTest, AVarPacketIsRecordedWhole) {
  std::vector<uint8_t> var = RawVar("main\\x", 0x00, 1, 3);  // name length byte short of the name
  Say(calc, {var, Cat({RawAck(), RawData({1})}), RawEot()});
  ReceiveAs("whole");
  std::vector<uint8_t> file = ReadBytes("whole.92_");
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 2 + var.size()), Record(var));
  EXPECT_EQ(Row(9, 12, 15), "mai ");
}

TEST_P(GroupedReceiveTest, ADataPacketTooLongForARecordStopsWithAMessage) {
  std::vector<uint8_t> var = RawVar("main\\x", 0x00, 65526);
  Say(calc, {var, Cat({RawAck(), {0x89, 0x15, 0xFA, 0xFF}})});  // D = 65530
  terminal.PushText("big\r");
  terminal.Push(platform::InputEvent::Char(' '));  // read the message, then go on
  screens::ReceiveToGroupedFile(link);
  EXPECT_EQ(Row(10, 12, 45), "Packet too long for a grouped file");
  EXPECT_EQ(ReadBytes("big.92_"), Cat({Record(var), Record({})}));
  EXPECT_EQ(CommandsFromPc(), (std::vector<uint8_t>{0x56, 0x09}));
}

TEST_P(GroupedReceiveTest, AHostileCalculatorOnlyFillsTheGroupedFile) {
  std::vector<uint8_t> big = Counting(40000);  // longer than the packet buffer
  Turns turns = RawVariable("../../x", 0x12, {1});
  turns = Then(turns, RawVariable("main\\a/b", 0x12, {2}));
  turns = Then(turns, RawVariable(std::string(255, 'n'), 0x12, {3}));
  turns = Then(turns, RawVariable("work\\big", 0x0B, big));
  Say(calc, Then(turns, {RawEot()}));
  ReceiveAs("h");
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"h.92_"});
  EXPECT_EQ(Row(9, 12, 19), "../../x ");
  EXPECT_EQ(Row(10, 12, 15), "a/b ");
  EXPECT_EQ(Row(11, 12, 20), "nnnnnnnn ");
  FreshCalculator();
  SendBack(screens::SendGroupedFile, "h.92_");
  ASSERT_NE(calc.Find("work", "big"), nullptr);
  EXPECT_EQ(calc.Find("work", "big")->contents, big);
  EXPECT_EQ(calc.memory().size(), 4u);
}

TEST_P(GroupedReceiveTest, TheFirstHeaderIsAVarHeaderWhateverItsCommand) {
  Turns turns = Then(RawVariable("x", 0x00, {1}), {RawEot()});
  turns[0][1] = 0x15;
  Say(calc, turns);
  ReceiveAs("first");
  EXPECT_EQ(ReadBytes("first.92_"),
            Cat({Record(turns[0]), Record({}), Record(turns[1]), Record(turns[2])}));
}

TEST_P(GroupedReceiveTest, KVariablesGive3KPlus1Records) {
  calc.QueueSend({{"a", "v1", 0, {1}}, {"a", "v2", 0, {2}}, {"b", "v3", 0, {3}}});
  ReceiveAs("k");
  std::vector<uint8_t> file = ReadBytes("k.92_");
  size_t records = 0;
  for (size_t at = 0; at + 2 <= file.size(); at += 2 + (file[at] | file[at + 1] << 8)) ++records;
  EXPECT_EQ(records, 10u);
}

INSTANTIATE_TEST_SUITE_P(Cables, GroupedReceiveTest, testing_support::AllCables(),
                         testing_support::CableName);

// --- Playback of grouped files made here

class PlaybackTest : public ReceiveTest {
 protected:
  void Play(const std::vector<uint8_t>& file) {
    WriteBytes("play.92_", file);
    SendBack(screens::SendGroupedFile, "play.92_");
  }
};

TEST_P(PlaybackTest, ARefusalWithReason2DropsThatVariableOnly) {
  calc.RefuseNextVariables(1, {0x02});
  Play(Recording({{"main", "a", 0, {1}}, {"main", "b", 0, {2}}}));
  EXPECT_EQ(calc.memory(), (std::vector<Variable>{{"main", "b", 0, {2}}}));
  EXPECT_EQ(CommandsFromPc(), (std::vector<uint8_t>{0x06, 0x56, 0x06, 0x56, 0x15, 0x92}));
}

TEST_P(PlaybackTest, ARefusalWithReason1EndsThePlayback) {
  calc.RefuseNextVariables(1, {0x01});
  Play(Recording({{"main", "a", 0, {1}}, {"main", "b", 0, {2}}}));
  EXPECT_TRUE(calc.memory().empty());
  EXPECT_EQ(CommandsFromPc(), (std::vector<uint8_t>{0x06, 0x56}));
}

TEST_P(PlaybackTest, ARecordToDropThatIsNotThereEndsThePlayback) {
  calc.RefuseNextVariables(1, {0x02});
  std::vector<uint8_t> recording = Recording({{"main", "a", 0, {1}}});
  Play(std::vector<uint8_t>(recording.begin(), recording.begin() + 2 + RawVar("main\\a", 0, 1).size() + 2));
  EXPECT_EQ(CommandsFromPc(), (std::vector<uint8_t>{0x06, 0x56}));
}

TEST_P(PlaybackTest, AKeyStopsThePlaybackAtOnce) {
  calc.SetAnswerDelay(5);  // so that the PC waits, and sees the key
  terminal.PushAfterPolls(3, platform::InputEvent::Char('k'));
  WriteBytes("play.92_", Recording({{"main", "a", 0, Counting(100)}, {"main", "b", 0, {2}}}));
  platform::ByteFile file;
  file.OpenExisting("play.92_");
  screens::SendGroupedFile(link, file);
  EXPECT_TRUE(link.stopped());
  EXPECT_FALSE(file.AtEnd());
  for (const auto& packet : calc.packetsFromPc()) EXPECT_NE(packet[1], 0x92);
  EXPECT_TRUE(console.KeyWaiting());
}

TEST_P(PlaybackTest, ALoneEotIsPlayed) {
  Play(Record(RawEot()));
  EXPECT_EQ(calc.packetsFromPc(), std::vector<std::vector<uint8_t>>{RawEot()});
}

TEST_P(PlaybackTest, ARecordLongerThanTheBufferGoesInPieces) {
  Variable big{"main", "big", 0x0B, Counting(50000)};
  Play(Recording({big}));
  EXPECT_EQ(calc.memory(), std::vector<Variable>{big});
}

INSTANTIATE_TEST_SUITE_P(Cables, PlaybackTest, testing_support::AllCables(), testing_support::CableName);

}  // namespace

// The variable, group and '@' sends against the virtual TI-92: what the
// calculator ends up holding, and the packets it was sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/sends.h"
#include "support/bytes.h"
#include "file_images.h"
#include "group_file_image.h"
#include "support/raw_packets.h"
#include "sim/variable_file.h"
#include "sim_transfer_fixture.h"

using namespace screens;
using sim::Variable;
using testing_support::Bytes;
using testing_support::Cat;
using testing_support::Counting;
using testing_support::AtRecord;
using testing_support::kAtHeader;
using testing_support::kGoOn;
using testing_support::kStop;
using testing_support::GroupFileImage;
using testing_support::GroupItem;

namespace {

class SendTest : public testing_support::SimTransferTest {
 protected:
  template <typename Send>
  void SendBytes(Send send, const std::vector<uint8_t>& bytes) {
    testing_support::WriteBytes("f", bytes);
    platform::ByteFile file;
    file.OpenExisting("f");
    send(link, file);
    EXPECT_TRUE(file.AtEnd() || file.isOpen());
  }

  std::vector<std::string> FullNamesSent() {
    std::vector<std::string> names;
    for (const auto& packet : calc.packetsFromPc()) {
      if (packet[1] == 0x06) names.emplace_back(packet.begin() + 10, packet.begin() + 10 + packet[9]);
    }
    return names;
  }
  std::vector<uint8_t> CommandsSent() {
    std::vector<uint8_t> commands;
    for (const auto& packet : calc.packetsFromPc()) commands.push_back(packet[1]);
    return commands;
  }
};

TEST_P(SendTest, VariableFileArrivesWhole) {
  Variable prog1{"main", "prog1", 0x12, Counting(300)};
  SendBytes(screens::SendVariableFile, sim::EncodeVariableFile(prog1));
  ASSERT_EQ(calc.memory().size(), 1u);
  EXPECT_EQ(calc.memory()[0], prog1);
  const auto& packets = calc.packetsFromPc();
  ASSERT_EQ(packets.size(), 4u);
  EXPECT_EQ(packets[0], Cat({{0x89, 0x06, 0x10, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x12, 0x0A},
                             Bytes("main\\prog1"),
                             {0x33, 0x04}}));
  EXPECT_EQ(packets[1], (std::vector<uint8_t>{0x89, 0x56, 0x00, 0x00}));
  EXPECT_EQ(std::vector<uint8_t>(packets[2].begin(), packets[2].begin() + 4),
            (std::vector<uint8_t>{0x89, 0x15, 0x30, 0x01}));
  EXPECT_EQ(packets[2].size(), 4u + 304 + 2);
  EXPECT_EQ(packets[3], (std::vector<uint8_t>{0x89, 0x92, 0x00, 0x00}));
  EXPECT_FALSE(calc.sending());
  EXPECT_EQ(Row(1, 1, 8), std::string(8, ' '));  // no warning
}

TEST_P(SendTest, VariableFileWarningsComeFirstAndTheSendGoesOn) {
  Variable x{"work", "x", 0x00, {1, 2, 3}};
  std::vector<uint8_t> bytes = sim::EncodeVariableFile(x);
  bytes[58] = 2;     // count
  bytes[80] = 0x00;  // marker
  std::string rows[2];
  calc.SetOnStored([&](const Variable&) {
    rows[0] = Row(1, 1, 8);
    rows[1] = Row(2, 1, 8);
  });
  terminal.PushText("k");  // closes the box the warnings are shown in again
  SendBytes(screens::SendVariableFile, bytes);
  EXPECT_EQ(rows[0], "ERREUR 1");
  EXPECT_EQ(rows[1], "ERREUR 9");
  ASSERT_NE(calc.Find("work", "x"), nullptr);
  EXPECT_EQ(calc.Find("work", "x")->contents, x.contents);
}

TEST_P(SendTest, AVariableRefusedGetsNoData) {
  calc.RefuseNextVariables(1);
  SendBytes(screens::SendVariableFile, sim::EncodeVariableFile({"main", "v", 0x00, Counting(10)}));
  EXPECT_EQ(CommandsSent(), (std::vector<uint8_t>{0x06, 0x56, 0x92}));
  EXPECT_TRUE(calc.memory().empty());
  EXPECT_EQ(calc.timeouts(), 0);  // the refusal's reason was taken off the cable
}

TEST_P(SendTest, VariableFileWithAnEmptyFolderGoesWithALeadingBackslash) {
  std::vector<uint8_t> bytes = sim::EncodeVariableFile({"main", "v", 0x04, {9}});
  std::fill(bytes.begin() + 10, bytes.begin() + 18, 0);
  SendBytes(screens::SendVariableFile, bytes);
  EXPECT_EQ(FullNamesSent(), std::vector<std::string>{"\\v"});
}

TEST_P(SendTest, GroupFileSendsEachVariableInItsFolder) {
  std::vector<GroupItem> table = {GroupItem::Folder("main"), {"prog1", 0x12, Counting(20)},
                                  {"x", 0x00, {4}}, GroupItem::Folder("work"), {"y", 0x04, {5, 6}}};
  SendBytes(screens::SendGroupFile, GroupFileImage(table));
  EXPECT_EQ(FullNamesSent(), (std::vector<std::string>{"main\\prog1", "main\\x", "work\\y"}));
  EXPECT_EQ(CommandsSent(), (std::vector<uint8_t>{0x06, 0x56, 0x15, 0x92, 0x06, 0x56, 0x15, 0x92,
                                                  0x06, 0x56, 0x15, 0x92}));
  ASSERT_EQ(calc.memory().size(), 3u);
  EXPECT_EQ(calc.memory()[0], (Variable{"main", "prog1", 0x12, Counting(20)}));
  EXPECT_EQ(calc.memory()[1], (Variable{"main", "x", 0x00, {4}}));
  EXPECT_EQ(calc.memory()[2], (Variable{"work", "y", 0x04, {5, 6}}));
}

TEST_P(SendTest, GroupFileFoldersInARowAreAllPassedOver) {
  std::vector<GroupItem> table = {GroupItem::Folder("a"), GroupItem::Folder("b"), {"v1", 0x00, {1}},
                                  GroupItem::Folder("c"), GroupItem::Folder("d"), {"v2", 0x00, {2}}};
  SendBytes(screens::SendGroupFile, GroupFileImage(table));
  EXPECT_EQ(FullNamesSent(), (std::vector<std::string>{"b\\v1", "d\\v2"}));
  EXPECT_EQ(calc.memory().size(), 2u);
}

TEST_P(SendTest, GroupFileVariablesBeforeAnyFolderHaveNone) {
  SendBytes(screens::SendGroupFile, GroupFileImage({{"v", 0x00, {1}}, GroupItem::Folder("f"), {"w", 0x00, {2}}}));
  EXPECT_EQ(FullNamesSent(), (std::vector<std::string>{"\\v", "f\\w"}));
}

TEST_P(SendTest, GroupFileWithoutVariablesSendsNothing) {
  for (const auto& table : {std::vector<GroupItem>{}, std::vector<GroupItem>{GroupItem::Folder("f")}}) {
    SendBytes(screens::SendGroupFile, GroupFileImage(table));
  }
  EXPECT_TRUE(calc.packetsFromPc().empty());
}

// What the calculator stores: the contents behind their big-endian size.
Variable AtVariable(uint8_t type, const std::string& name, const std::vector<uint8_t>& contents) {
  return {"main", name, type, Cat({{static_cast<uint8_t>(contents.size() >> 8),
                                    static_cast<uint8_t>(contents.size())}, contents})};
}

TEST_P(SendTest, AtFileRecordsGoInOneTransfer) {
  SendBytes(screens::SendAtVariableFile, Cat({kAtHeader, AtRecord(0x0B, "t", {'a', 'b', 'c'}), kGoOn,
                                     AtRecord(0x00, "e", {}), kGoOn,
                                     AtRecord(0x12, "main\\p", {7, 8}), kStop}));
  EXPECT_EQ(CommandsSent(), (std::vector<uint8_t>{0x06, 0x56, 0x15, 0x06, 0x56, 0x15, 0x06, 0x56,
                                                  0x15, 0x92}));
  const auto& packets = calc.packetsFromPc();
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x89, 0x06, 0x07, 0x00, 0x05, 0x00, 0x00, 0x00, 0x0B,
                                              0x01, 0x74, 0x85, 0x00}));
  EXPECT_EQ(packets[2], (std::vector<uint8_t>{0x89, 0x15, 0x09, 0x00, 0, 0, 0, 0, 0x00, 0x03, 'a',
                                              'b', 'c', 0x29, 0x01}));
  EXPECT_EQ(packets[3][2], 7);  // the one-letter name
  ASSERT_EQ(calc.memory().size(), 3u);
  EXPECT_EQ(calc.memory()[0], AtVariable(0x0B, "t", {'a', 'b', 'c'}));
  EXPECT_EQ(calc.memory()[2], AtVariable(0x12, "p", {7, 8}));
}

TEST_P(SendTest, AtFileTrailerEndsTheTransfer) {
  struct Case {
    const char* what;
    std::vector<uint8_t> after;
  } cases[] = {
      {"no trailer", {}},
      {"a short trailer", {0x00, 0x00}},
      {"a last trailer byte not zero", Cat({kStop, AtRecord(0x00, "z", {1})})},
      {"a trailer at the end of the file", kGoOn},
  };
  for (const Case& c : cases) {
    FreshCalculator();
    SendBytes(screens::SendAtVariableFile, Cat({kAtHeader, AtRecord(0x00, "x", {5}), c.after}));
    EXPECT_EQ(CommandsSent(), (std::vector<uint8_t>{0x06, 0x56, 0x15, 0x92})) << c.what;
    EXPECT_EQ(calc.memory().size(), 1u) << c.what;
  }
}

TEST_P(SendTest, AtFileContentsLongerThanTheBufferAreStreamed) {
  std::vector<uint8_t> contents = Counting(40000);
  SendBytes(screens::SendAtVariableFile, Cat({kAtHeader, AtRecord(0x0B, "big", contents), kStop}));
  ASSERT_EQ(calc.memory().size(), 1u);
  EXPECT_EQ(calc.memory()[0], AtVariable(0x0B, "big", contents));
  const std::vector<uint8_t>& data = calc.packetsFromPc()[2];
  ASSERT_EQ(data.size(), 4u + 6 + 40000 + 2);
  uint16_t sum = 0;
  for (size_t i = 4; i < data.size() - 2; ++i) sum = static_cast<uint16_t>(sum + data[i]);
  EXPECT_EQ(data[data.size() - 2], static_cast<uint8_t>(sum));
  EXPECT_EQ(data[data.size() - 1], static_cast<uint8_t>(sum >> 8));
}

// These sends never test the abort flag: after a key press every step still
// runs, the whole file is read, and the key stays for the file selector.
TEST_P(SendTest, AKeyPressDoesNotStopTheFileSends) {
  struct Case {
    const char* what;
    void (*send)(tilink::Link&, platform::ByteFile&);
    std::vector<uint8_t> file;
  } cases[] = {
      {"variable", screens::SendVariableFile, sim::EncodeVariableFile({"main", "v", 0x00, Counting(100)})},
      {"group", screens::SendGroupFile, GroupFileImage({{"a", 0x00, Counting(50)}, {"b", 0x00, {1}}})},
      {"'@'", screens::SendAtVariableFile, Cat({kAtHeader, AtRecord(0x0B, "t", Counting(60)), kGoOn,
                                       AtRecord(0x0B, "u", {1}), kStop})},
  };
  calc.SetAnswerDelay(5);  // so that the PC waits, and sees the key
  for (const Case& c : cases) {
    link.ClearStop();
    terminal.PushAfterPolls(3, platform::InputEvent::Char('k'));
    testing_support::WriteBytes("f", c.file);
    platform::ByteFile file;
    file.OpenExisting("f");
    c.send(link, file);
    EXPECT_TRUE(file.AtEnd()) << c.what;
    EXPECT_TRUE(link.stopped()) << c.what;
    EXPECT_TRUE(console.KeyWaiting()) << c.what;
    console.DiscardWaitingKeys();
  }
}

INSTANTIATE_TEST_SUITE_P(Cables, SendTest, testing_support::AllCables(), testing_support::CableName);

}  // namespace

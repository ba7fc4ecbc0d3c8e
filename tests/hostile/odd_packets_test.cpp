// Packets whose lengths disagree with what follows, huge lengths, EOT at odd
// places and names no file system would want, sent to the receive into
// individual files; and every send kind against a cable with nothing on it.
// Whatever happens, at most one key press ends it and nothing but whole
// files of this directory is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/sends.h"
#include "support/bytes.h"
#include "support/raw_packets.h"
#include "support/files.h"
#include "support/temp_directory.h"
#include "hostile_fixture.h"
#include "platform/byte_file.h"
#include "sim/variable_file.h"
#include "support/console_fixture.h"
#include "screens/text_sends.h"
#include "screens/receives.h"

namespace {

using namespace testing_support;
using Bytes = std::vector<uint8_t>;

class OddPacketsTest : public HostileTest {};

// A packet header with any length.
Bytes Header(uint8_t command, uint16_t length) {
  return {0x89, command, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)};
}

TEST_P(OddPacketsTest, TheIndividualReceiveEndsWithAKeyAndWholeFilesOnly) {
  struct Case {
    const char* what;
    Turns turns;
    std::vector<std::string> files;  // with their sizes below
    std::vector<size_t> sizes;
    int keys;
  } cases[] = {
      {"a VAR longer than what comes", {Cat({Header(0x06, 0xFFFF), Counting(20)})}, {}, {}, 1},
      {"a DATA longer than what comes",
       {RawVar("a", 0x12, 10), Cat({RawAck(), Header(0x15, 0xFFFF), Counting(10)})}, {}, {}, 1},
      // The bytes after the short DATA's checksum make the next header.
      {"a DATA shorter than what comes",
       {RawVar("a", 0x12, 3), Cat({RawAck(), Header(0x15, 3), Counting(12)})}, {"a.92P"}, {82 + 3 + 2}, 1},
      {"an EOT first", {RawEot()}, {}, {}, 1},
      {"an EOT for the DATA", {RawVar("a", 0x12, 1), Cat({RawAck(), RawEot()})}, {}, {}, 1},
      // Replies are not examined: an EOT in place of the acknowledgement
      // is taken as one.
      {"an EOT for the acknowledgement",
       {RawVar("a", 0x12, 1), Cat({RawEot(), RawData({7})}), RawEot()}, {"a.92P"}, {82 + 4 + 1 + 2}, 0},
      {"a VAR too short for its fields", {Header(0x06, 2), Bytes{0x01, 0x00, 0x01, 0x00},
                                          Cat({RawAck(), RawData({5})}), RawEot()}, {"_.92E"}, {82 + 4 + 1 + 2}, 0},
  };
  for (const Case& c : cases) {
    for (const std::string& name : FilesHere()) std::filesystem::remove(name);
    {
      SimLink sim(GetParam(), terminal, kIdlePolls);
      Say(sim.calc, c.turns);
      screens::ReceiveToIndividualFiles(sim.link);
      EXPECT_EQ(sim.idleKeyPresses, c.keys) << c.what;
    }
    EXPECT_EQ(FilesHere(), c.files) << c.what;
    for (size_t i = 0; i < c.files.size() && i < c.sizes.size(); ++i) {
      EXPECT_EQ(std::filesystem::file_size(c.files[i]), c.sizes[i]) << c.what;
      EXPECT_FALSE(HeldOpen(c.files[i])) << c.what;
    }
    console.DiscardWaitingKeys();
  }
}

TEST_P(OddPacketsTest, NamesFromTheCalculatorBecomePlainFilesHere) {
  const std::string names[] = {"\x1b[2J", "\xff\xff\xff", "work\\..", std::string("a\r\n\0b", 5)};
  Turns turns;
  for (const std::string& name : names) turns = Then(turns, RawVariable(name, 0x12, {1}));
  SimLink sim(GetParam(), terminal, kIdlePolls);
  Say(sim.calc, Then(turns, {RawEot()}));
  screens::ReceiveToIndividualFiles(sim.link);
  // Named in UTF-8: the calculator's 0x1B is an up arrow and 0xFF is y with diaeresis.
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"_.92P", "a___b.92P", "\xC3\xBF\xC3\xBF\xC3\xBF.92P",
                                                   "\xE2\xAC\x86[2J.92P"}));
  EXPECT_EQ(sim.idleKeyPresses, 0);
}

TEST_P(OddPacketsTest, EverySendGetsOutOfACableWithNothingOnIt) {
  struct Case {
    const char* what;
    void (*send)(tilink::Link&, platform::ByteFile&);
    Bytes file;
  } cases[] = {
      {"text", screens::SendTextFile, Bytes(100, 'x')},
      {"HP-48 text", screens::SendHp48TextFile, Bytes(100, 'x')},
      {"variable", screens::SendVariableFile, sim::EncodeVariableFile({"main", "v", 0x00, Counting(30)})},
      {"group", screens::SendGroupFile, Cat({Bytes(58, 0), {1, 0}, {82, 0, 0, 0}, Bytes(12, 'v'),
                                              {88, 0, 0, 0, 0xA5, 0x5A}, Counting(6)})},
      {"'@'", screens::SendAtVariableFile, Cat({Bytes(58, 0), {0x0B, 1, 't', 0, 0, 2, 1, 2}, Bytes(4, 1)})},
      {"grouped", screens::SendGroupedFile, Cat({{4, 0}, RawEot()})},
  };
  for (const Case& c : cases) {
    platform::PortRoutes none;  // nothing answers on any port
    testing_support::KeyLink link;
    link.port.number = static_cast<uint8_t>(GetParam());
    link.Reset();
    WriteBytes("f", c.file);
    terminal.PushText("name\r");
    terminal.PushAfterPolls(50, platform::InputEvent::Char('k'));
    platform::ByteFile file;
    file.OpenExisting("f");
    c.send(link, file);
    EXPECT_TRUE(link.stopped()) << c.what;
    EXPECT_TRUE(console.KeyWaiting()) << c.what;
    console.DiscardWaitingKeys();
  }
}

INSTANTIATE_TEST_SUITE_P(Cables, OddPacketsTest, AllCables(), CableName);

}  // namespace

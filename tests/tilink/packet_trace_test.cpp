// The packet trace: one line per packet each way, cut from the bytes that
// crossed the cable.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tilink/link.h"
#include "tilink/packet_trace.h"
#include "tilink/packets.h"
#include "support/sim_fixture.h"

namespace {

TEST(PacketTraceTest, OneReadableLinePerPacket) {
  struct Case {
    std::vector<uint8_t> packet;
    bool fromPc;
    std::string line;
  };
  const Case cases[] = {
      {{0x89, 0x06, 0x10, 0x00, 0x2C, 0x01, 0, 0, 0x12, 0x0A, 'm', 'a', 'i', 'n', '\\', 'p', 'r',
        'o', 'g', '1', 0x33, 0x04},
       true,
       "PC->TI VAR size=300 type=0x12 name=main\\prog1"},
      // A hostile name can neither break the line nor print raw bytes.
      {{0x89, 0x06, 0x0B, 0x00, 0x02, 0, 0, 0, 0x0B, 0x05, 'a', '\n', 'T', 0x1B, 0xE9, 0, 0}, false,
       "TI->PC VAR size=2 type=0x0B name=a\\x0AT\\x1B\\xE9"},
      {{0x89, 0x06, 0x07, 0x00, 0x02, 0, 0, 0, 0x0B, 0x02, 0x7F, '\r', 0, 0}, false,
       "TI->PC VAR size=2 type=0x0B name=\\x7F\\x0D"},
      {{0x89, 0x56, 0x00, 0x00}, false, "TI->PC ACK"},
      {{0x89, 0x56, 0x00, 0x01}, false, "TI->PC ACK length=256"},
      {{0x09, 0x87, 0x08, 0x11}, true, "PC->TI KEY key=0x1108"},
      {{0x89, 0x15, 0x30, 0x01}, true, "PC->TI DATA length=304"},
      {{0x89, 0x06, 0x02, 0x00, 1, 2}, true, "PC->TI VAR (short)"},
      {{0x00, 0xFF, 0x00, 0x00}, true, "PC->TI cmd=0xFF"},
      {{0x89}, false, "TI->PC bytes=1"}};
  for (const Case& c : cases) EXPECT_EQ(tilink::DescribePacket(c.packet, c.fromPc), c.line);
}

// The lines of a trace fed from the real link operations on each cable; the
// trace is the SimLink's own and goes with it.
class LinkTraceTest : public testing_support::SimTest {
 protected:
  LinkTraceTest() {
    link.trace().SetSink([this](const std::string& line) { lines.push_back(line); });
  }
  std::vector<std::string> lines;
};

TEST_P(LinkTraceTest, EachPacketBothWaysIsOneLineHowEverItCrossed) {
  tilink::SendPacketHeader(link, 0x09, 0x68, 0);  // byte by byte
  tilink::ReadPacketHeader(link);
  // A VAR packet as one block: header, data, checksum.
  const std::vector<uint8_t> var = {0x89, 0x06, 0x0A, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0B,
                                    0x04, 'm',  'a',  'i',  'n', 0x31, 0x01};
  link.PutBlock(static_cast<uint16_t>(var.size()), var.data());
  EXPECT_EQ(lines, (std::vector<std::string>{"PC->TI RDY", "TI->PC ACK",
                                             "PC->TI VAR size=2 type=0x0B name=main"}));
}

TEST_P(LinkTraceTest, APacketCutShortIsLoggedAtTheNextReset) {
  calc.SendRaw({0x89, 0x15, 0x05, 0x00, 0x01});
  uint8_t buffer[3];
  link.GetBlock(3, 0, buffer);
  EXPECT_TRUE(lines.empty());
  link.Reset();
  EXPECT_EQ(lines, (std::vector<std::string>{"TI->PC bytes=3"}));
}

TEST_P(LinkTraceTest, AnotherLinkKeepsATraceOfItsOwn) {
  {
    testing_support::KeyLink other;  // its drivers are made afresh, its trace has no sink
    other.port.number = link.port.number;
    other.Reset();
    tilink::SendPacketHeader(other, 0x09, 0x68, 0);
    tilink::ReadPacketHeader(other);
  }
  EXPECT_TRUE(lines.empty());
  tilink::SendPacketHeader(link, 0x09, 0x68, 0);
  tilink::ReadPacketHeader(link);
  EXPECT_EQ(lines, (std::vector<std::string>{"PC->TI RDY", "TI->PC ACK"}));
}

INSTANTIATE_TEST_SUITE_P(Cables, LinkTraceTest, testing_support::AllCables(),
                         testing_support::CableName);

}  // namespace

// Packets through the whole PC link stack to the virtual TI-92 and back, on
// every cable.
#include <gtest/gtest.h>

#include <vector>

#include "tilink/link.h"
#include "tilink/packets.h"
#include "sim/packet_bytes.h"
#include "support/sim_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ExchangeTest : public testing_support::SimTest {
 protected:
  Bytes Receive(size_t count) {
    Bytes bytes(count);
    link.GetBlock(static_cast<uint16_t>(count), 0, bytes.data());
    return bytes;
  }
  void Send(const Bytes& bytes) {
    link.PutBlock(static_cast<uint16_t>(bytes.size()), bytes.data());
  }
};

const Bytes kAck = {0x89, 0x56, 0x00, 0x00};
const Bytes kCts = {0x89, 0x09, 0x00, 0x00};
const Bytes kEot = {0x89, 0x92, 0x00, 0x00};

// VAR for main\prog1, type 0x12, size 3.
const Bytes kVarProg1 = {0x89, 0x06, 0x10, 0x00, 0x03, 0x00, 0x00, 0x00, 0x12, 0x0A, 'm', 'a',
                         'i',  'n',  '\\', 'p',  'r',  'o',  'g',  '1',  0x09, 0x04};
const Bytes kDataProg1 = {0x89, 0x15, 0x07, 0x00, 0, 0, 0, 0, 0x01, 0x02, 0x03, 0x06, 0x00};

TEST_P(ExchangeTest, CalculatorStoresAVariableThePcSends) {
  Send(kVarProg1);
  EXPECT_EQ(Receive(8), (Bytes{0x89, 0x56, 0, 0, 0x89, 0x09, 0, 0}));
  Send(kAck);
  Send(kDataProg1);
  EXPECT_EQ(Receive(4), kAck);
  Send(kEot);
  EXPECT_EQ(Receive(4), kAck);
  ASSERT_FALSE(link.stopped());
  const sim::Variable* stored = calc.Find("main", "prog1");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->type, 0x12);
  EXPECT_EQ(stored->contents, (Bytes{1, 2, 3}));
  EXPECT_EQ(calc.packetsFromPc(), (std::vector<Bytes>{kVarProg1, kAck, kDataProg1, kEot}));
}

TEST_P(ExchangeTest, CalculatorSendsAVariableAsItsUserWould) {
  calc.QueueSend({sim::Variable{"main", "x", 0x00, {0xAA, 0xBB}}});
  const auto [id, command, length] = tilink::ReadPacketHeader(link);
  EXPECT_EQ(id, 0x89);
  EXPECT_EQ(command, 0x06);
  EXPECT_EQ(length, 12);
  EXPECT_EQ(Receive(14), (Bytes{0x02, 0, 0, 0, 0x00, 0x06, 'm', 'a', 'i', 'n', '\\', 'x', 0x81,
                                0x02}));
  tilink::SendPacketHeader(link, 0x89, 0x56, 0);
  tilink::SendPacketHeader(link, 0x89, 0x09, 0);
  EXPECT_EQ(Receive(4), kAck);
  EXPECT_EQ(Receive(12), (Bytes{0x89, 0x15, 0x06, 0x00, 0, 0, 0, 0, 0xAA, 0xBB, 0x65, 0x01}));
  tilink::SendPacketHeader(link, 0x89, 0x56, 0);
  EXPECT_EQ(Receive(4), kEot);
  tilink::SendPacketHeader(link, 0x89, 0x56, 0);
  EXPECT_FALSE(link.stopped());
  EXPECT_FALSE(calc.sending());
}

TEST_P(ExchangeTest, WaitingOnAnIdleCalculatorEndsWithAKeyPress) {
  Receive(1);
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(idleKeyPresses, 1);
  EXPECT_EQ(console.ReadKeyCode(), 0x1B);
}

TEST_P(ExchangeTest, ASlowCalculatorStillAnswers) {
  calc.SetAnswerDelay(40);
  const long pollsBefore = terminal.nonBlockingPolls();
  tilink::SendPacketHeader(link, 0x09, 0x68, 0);
  EXPECT_EQ(Receive(4), kAck);
  EXPECT_FALSE(link.stopped());
  EXPECT_GE(terminal.nonBlockingPolls() - pollsBefore, 39) << "the PC waited for it";
}

// A refusal's reason is never read by a PC that only reads headers: the
// calculator gives up on those bytes and still takes the PC's next packets.
TEST_P(ExchangeTest, PacketsAfterAnUnreadRefusalStillArrive) {
  calc.RefuseNextVariables(1, {0x05, 0x00, 0x01, 0x00, 0x00});
  Send(kVarProg1);
  EXPECT_EQ(Receive(8), (Bytes{0x89, 0x56, 0, 0, 0x89, 0x36, 0x05, 0x00}));
  Send(kAck);
  Send(kEot);
  EXPECT_FALSE(link.stopped());
  EXPECT_EQ(calc.packetsFromPc(), (std::vector<Bytes>{kVarProg1, kAck, kEot}));
  EXPECT_EQ(calc.timeouts(), GetParam() == 6 ? 0 : 1) << "only the two wires stall";
}

INSTANTIATE_TEST_SUITE_P(Cables, ExchangeTest, testing_support::AllCables(),
                         testing_support::CableName);

}  // namespace

// The virtual calculator's packet behaviour, fed byte by byte with no cable.
#include <gtest/gtest.h>

#include <vector>

#include "sim/virtual_ti92.h"

namespace {

using Bytes = std::vector<uint8_t>;

class CalculatorTest : public ::testing::Test {
 protected:
  // Feeds a packet and collects everything the calculator says to it.
  Bytes Exchange(const Bytes& packet) {
    for (uint8_t b : packet) calc.ByteFromPc(b);
    return Drain();
  }
  Bytes Drain() {
    Bytes reply;
    while (calc.HasByteForPc()) reply.push_back(calc.TakeByteForPc());
    return reply;
  }
  void PollIdle(int polls) {
    for (int i = 0; i < polls; ++i) calc.Poll(false);
  }

  sim::VirtualTi92 calc;
};

const Bytes kAck = {0x89, 0x56, 0x00, 0x00};
const Bytes kRdy = {0x09, 0x68, 0x00, 0x00};
const Bytes kEot = {0x89, 0x92, 0x00, 0x00};
const Bytes kPcAck = {0x09, 0x56, 0x00, 0x00};
const Bytes kPcCts = {0x09, 0x09, 0x00, 0x00};
// VAR of "x" (no folder), type 0x0B, size 2; DATA with contents 7 8.
const Bytes kVarX = {0x89, 0x06, 0x07, 0x00, 0x02, 0, 0, 0, 0x0B, 0x01, 'x', 0x86, 0x00};
const Bytes kDataX = {0x89, 0x15, 0x06, 0x00, 0, 0, 0, 0, 7, 8, 0x0F, 0x00};

TEST_F(CalculatorTest, AnswersRdyByBusinessAndTheResetKeysMakeItReady) {
  EXPECT_EQ(Exchange(kRdy), kAck);
  calc.SetBusy(true);
  EXPECT_EQ(Exchange(kRdy), (Bytes{0x89, 0x56, 0x00, 0x01}));
  for (Bytes key : {Bytes{0x09, 0x87, 0x0B, 0x01}, Bytes{0x09, 0x87, 0x08, 0x01},
                    Bytes{0x09, 0x87, 0x08, 0x11}}) {
    EXPECT_EQ(Exchange(key), kAck);
  }
  EXPECT_TRUE(calc.busy()) << "only the whole sequence";
  EXPECT_EQ(Exchange({0x09, 0x87, 0x71, 0x20}), kAck);
  EXPECT_EQ(Exchange(kRdy), kAck);
}

TEST_F(CalculatorTest, StoresAVariableWithoutFolderInMainAndReplacesItsNamesake) {
  EXPECT_EQ(Exchange(kVarX), (Bytes{0x89, 0x56, 0, 0, 0x89, 0x09, 0, 0}));
  EXPECT_EQ(Exchange(kAck), Bytes{});
  EXPECT_EQ(Exchange(kDataX), kAck);
  EXPECT_EQ(Exchange(kEot), kAck);
  Exchange(kVarX);
  Exchange(kAck);
  Exchange({0x89, 0x15, 0x05, 0x00, 0, 0, 0, 0, 9, 9, 0x00});
  ASSERT_EQ(calc.memory().size(), 1u);
  EXPECT_EQ(calc.memory()[0], (sim::Variable{"main", "x", 0x0B, {9}}));
}

TEST_F(CalculatorTest, RefusesWithSkipAndTheGivenReason) {
  struct Case {
    Bytes reason;
    Bytes skip;
  };
  const Case cases[] = {
      {sim::kOutOfMemoryReason, {0x89, 0x36, 0x01, 0x00, 0x03, 0x03, 0x00}},
      {{0x05, 0x00, 0x01, 0x00, 0x00}, {0x89, 0x36, 0x05, 0x00, 0x05, 0x00, 0x01, 0x00, 0x00, 0x06, 0x00}},
      {{0x01}, {0x89, 0x36, 0x01, 0x00, 0x01, 0x01, 0x00}},
      {{0x02}, {0x89, 0x36, 0x01, 0x00, 0x02, 0x02, 0x00}}};
  for (const Case& c : cases) {
    calc.RefuseNextVariables(1, c.reason);
    Bytes expected = kAck;
    expected.insert(expected.end(), c.skip.begin(), c.skip.end());
    EXPECT_EQ(Exchange(kVarX), expected);
    Exchange(kAck);
    EXPECT_EQ(Exchange(kDataX), kAck) << "a DATA after a refusal is acknowledged, not stored";
  }
  EXPECT_TRUE(calc.memory().empty());
  EXPECT_EQ(Exchange(kVarX), (Bytes{0x89, 0x56, 0, 0, 0x89, 0x09, 0, 0})) << "refusals used up";
}

TEST_F(CalculatorTest, SendsOnlyOnceThePcListensAndSkipsAVariableThePcRefuses) {
  calc.QueueSend({{"", "a", 0x00, {1}}, {"work", "b", 0x04, {2}}});
  EXPECT_FALSE(calc.HasByteForPc());
  PollIdle(8);
  EXPECT_EQ(Drain(), (Bytes{0x89, 0x06, 0x07, 0x00, 1, 0, 0, 0, 0x00, 0x01, 'a', 0x63, 0x00}));
  Exchange(kAck);
  EXPECT_EQ(Exchange({0x89, 0x36, 0x01, 0x00, 0x02, 0x02, 0x00}).size(), 4u + 18u)
      << "ACK of the refusal, then the next VAR";
  Exchange(kAck);
  EXPECT_EQ(Exchange({0x89, 0x09, 0x00, 0x00}),
            (Bytes{0x89, 0x56, 0, 0, 0x89, 0x15, 0x05, 0x00, 0, 0, 0, 0, 2, 0x02, 0x00}));
  EXPECT_EQ(Exchange(kAck), kEot);
  EXPECT_TRUE(calc.sending());
  Exchange(kAck);
  EXPECT_FALSE(calc.sending());
}

// A PC packet with data: machine 0x09, command, length, data, checksum.
Bytes PcPacket(uint8_t command, const Bytes& data) {
  Bytes packet{0x09, command, static_cast<uint8_t>(data.size()), static_cast<uint8_t>(data.size() >> 8)};
  packet.insert(packet.end(), data.begin(), data.end());
  unsigned sum = 0;
  for (uint8_t b : data) sum += b;
  packet.push_back(static_cast<uint8_t>(sum));
  packet.push_back(static_cast<uint8_t>(sum >> 8));
  return packet;
}

// The PC side of a get as the public TI link library does it: REQ naming
// folder\name, then the answer's VAR name copied into the variable file's
// 8-byte name field, ACK and CTS, ACK after the DATA, ACK after the EOT.
TEST_F(CalculatorTest, ASilentRequestIsAnsweredWithTheBareNameAsARealTi92Does) {
  calc.memory() = {{"work", "notebook", 0x0B, {1, 2, 3}}};
  const std::string asked = "work\\notebook";
  Bytes request{0, 0, 0, 0, 0x0B, static_cast<uint8_t>(asked.size())};
  request.insert(request.end(), asked.begin(), asked.end());
  const Bytes answer = Exchange(PcPacket(0xA2, request));
  ASSERT_GE(answer.size(), 14u);
  EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 4), kAck) << "status 0: the variable is there";
  const Bytes var(answer.begin() + 4, answer.end());
  ASSERT_EQ(var[1], 0x06);
  const size_t nameLength = var[9];
  ASSERT_LE(nameLength, 8u) << "the name must fit the file's name field";
  EXPECT_EQ(std::string(var.begin() + 10, var.begin() + 10 + nameLength), "notebook");
  EXPECT_EQ(Bytes(var.begin() + 4, var.begin() + 9), (Bytes{3, 0, 0, 0, 0x0B})) << "size and type";
  EXPECT_EQ(Exchange(kPcAck), Bytes{});
  EXPECT_EQ(Exchange(kPcCts), (Bytes{0x89, 0x56, 0, 0, 0x89, 0x15, 0x07, 0x00, 0, 0, 0, 0, 1, 2, 3, 6, 0}));
  EXPECT_EQ(Exchange(kPcAck), kEot);
  EXPECT_EQ(Exchange(kPcAck), Bytes{});
  EXPECT_EQ(Exchange(kRdy), kAck) << "the exchange is over";
}

TEST_F(CalculatorTest, DropsAPacketLeftHalfSent) {
  for (uint8_t b : {uint8_t{0x89}, uint8_t{0x06}, uint8_t{0x08}}) calc.ByteFromPc(b);
  PollIdle(2001);
  EXPECT_EQ(calc.timeouts(), 1);
  EXPECT_EQ(Exchange(kRdy), kAck) << "the next packet starts afresh";
}

TEST_F(CalculatorTest, IdleHandlerRunsOnceTheLinkHasBeenQuietLongEnough) {
  int calls = 0;
  calc.SetIdleHandler([&] { ++calls; }, 3);
  PollIdle(2);
  EXPECT_EQ(calls, 0);
  PollIdle(5);
  EXPECT_EQ(calls, 1);
  Exchange(kRdy);
  PollIdle(3);
  EXPECT_EQ(calls, 2);
}

}  // namespace

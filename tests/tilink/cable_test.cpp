// The cable drivers against the virtual TI-92: the bit handshake as the
// PC performs it, the abort rules, and the header operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tilink/link.h"
#include "tilink/packets.h"
#include "recording_ports.h"
#include "support/sim_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The simulated ports, seen through a recorder.
class CableTest : public testing_support::SimTest {
 protected:
  CableTest() : proxy(ports) {
    platform::RouteSerialPort(0, &proxy);
    platform::RoutePort(platform::kParallelPort, &proxy);
  }
  // A block, a header and a receive with the flag raised: each stops after
  // one attempt, and the receive stores nothing.
  void BlockHeaderAndReceiveWithTheFlagRaised() {
    link.cancel().Raise(platform::CancelReason::kCaller);
    const uint8_t bytes[4] = {0x89, 0x56, 0x00, 0x00};
    link.PutBlock(4, bytes);
    tilink::SendPacketHeader(link, 0x89, 0x56, 0);
    calc.SendRaw({0x11, 0x22});
    uint8_t buffer[2] = {0xEE, 0xEE};
    link.GetBlock(2, 0, buffer);
    EXPECT_EQ(Bytes(buffer, buffer + 2), (Bytes{0xEE, 0xEE})) << "nothing stored";
  }
  void PutFourBytesWithTheFlagRaised() {
    link.cancel().Raise(platform::CancelReason::kCaller);
    for (int byte : {0x89, 0x56, 0x00, 0x00}) link.PutByte(static_cast<uint8_t>(byte));
  }

  testing_support::RecordingProxy proxy;
};

TEST_P(CableTest, BytesCrossBothWays) {
  // Two headers of commands the calculator does not answer.
  const Bytes sent = {0x00, 0xFF, 0xA5, 0x5A, 0x01, 0x80, 0x7E, 0x81};
  for (uint8_t byte : sent) link.PutByte(byte);
  calc.SendRaw(sent);
  Bytes got(sent.size());
  link.GetBlock(static_cast<uint16_t>(got.size()), 0, got.data());
  // A byte-stream cable holds single bytes back until the PC reads.
  EXPECT_EQ(calc.packetsFromPc(), (std::vector<Bytes>{{0x00, 0xFF, 0xA5, 0x5A},
                                                      {0x01, 0x80, 0x7E, 0x81}}));
  EXPECT_FALSE(link.stopped());
  EXPECT_EQ(got, sent);
}

// The two-wire cable on the serial port and on the parallel port.
class TwoWireCableTest : public CableTest {};

TEST_P(TwoWireCableTest, ReceiveAnswersEachBitOnTheOtherWire) {
  calc.SendRaw({0xA5});
  EXPECT_EQ(link.GetByte(), 0xA5);
  // 0xA5 is 1,0,1,0,0,1,0,1 from the low bit: 1 bits answered with
  // SetLines(1), 0 bits with SetLines(2), each released with SetLines(3).
  EXPECT_EQ(proxy.LinesSet(),
            (Bytes{1, 3, 2, 3, 1, 3, 2, 3, 2, 3, 1, 3, 2, 3, 1, 3}));
}

TEST_P(CableTest, ReceiveStopsAtAKeyWhileTheCalculatorIsSilent) {
  calc.SendRaw({0x11});
  uint8_t buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  link.GetBlock(4, 0, buffer);
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(idleKeyPresses, 1);
  EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{0x11, 0xEE, 0xEE, 0xEE}));
  EXPECT_TRUE(console.KeyWaiting()) << "the key stays for the next reader";
}

TEST_P(CableTest, ReadPacketHeaderGivesTheLengthLowByteFirst) {
  calc.SendRaw({0x89, 0x56, 0x02, 0x01});
  const auto [id, command, length] = tilink::ReadPacketHeader(link);
  EXPECT_EQ(id, 0x89);
  EXPECT_EQ(command, 0x56);
  EXPECT_EQ(length, 258);
}

TEST_P(CableTest, AKeyWhileTheThirdHeaderByteIsAwaitedLeavesTheLength) {
  calc.SendRaw({0x88, 0x36});
  const auto [id, command, length] = tilink::ReadPacketHeader(link, {0, 0, 0x1234});
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(id, 0x88);
  EXPECT_EQ(command, 0x36);
  EXPECT_EQ(length, 0x1234);
}

TEST_P(CableTest, HeadersGoOutLowByteFirst) {
  tilink::SendPacketHeader(link, 0x89, 0x56, 0);
  tilink::SendPacketHeader(link, 0x09, 0x68, 0x1234);
  EXPECT_EQ(calc.packetsFromPc(),
            (std::vector<Bytes>{{0x89, 0x56, 0x00, 0x00}, {0x09, 0x68, 0x34, 0x12}}));
}

TEST_P(CableTest, ResetKeysGoAsFourKeyPacketsEachAcknowledged) {
  calc.SetBusy(true);
  tilink::SendResetKeys(link);
  EXPECT_FALSE(link.stopped());
  EXPECT_EQ(calc.packetsFromPc(), (std::vector<Bytes>{{0x09, 0x87, 0x0B, 0x01},
                                                      {0x09, 0x87, 0x08, 0x01},
                                                      {0x09, 0x87, 0x08, 0x11},
                                                      {0x09, 0x87, 0x71, 0x20}}));
  EXPECT_EQ(calc.remoteKeys(), (std::vector<uint16_t>{267, 264, 4360, 8305}));
  EXPECT_FALSE(calc.busy());
  EXPECT_FALSE(calc.HasByteForPc()) << "every acknowledgement was read";
}

// The Graph Link where it differs from the two-wire cable.
class GraphLinkCableTest : public CableTest {};

TEST_P(TwoWireCableTest, AKeyThatStopsAReceiveReleasesBothLines) {
  calc.SendRaw({0x11});
  uint8_t buffer[4] = {};
  link.GetBlock(4, 0, buffer);
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(ports.pcLines(), 3);
}

// Operations started with the flag already raised.
TEST_P(TwoWireCableTest, RaisedFlagGetByteReadsTheLinesOnce) {
  link.cancel().Raise(platform::CancelReason::kCaller);
  calc.SendRaw({0x42});
  link.GetByte();
  ASSERT_EQ(proxy.calls.size(), 1u);
  EXPECT_EQ(proxy.calls[0].rfind("read lines", 0), 0u) << proxy.calls[0];
}

TEST_P(GraphLinkCableTest, RaisedFlagGetByteStillTakesItsByte) {
  link.cancel().Raise(platform::CancelReason::kCaller);
  calc.SendRaw({0x42});
  EXPECT_EQ(link.GetByte(), 0x42) << "the flag itself is not consulted";
  terminal.PushTypedAhead({platform::InputEvent::Char('k')});
  console.WaitForKey();
  proxy.calls.clear();
  link.GetByte();
  EXPECT_EQ(proxy.calls, (std::vector<std::string>{"read"})) << "a key still waits: at once";
}

TEST_P(TwoWireCableTest, RaisedFlagPutByteTouchesNothing) {
  PutFourBytesWithTheFlagRaised();
  EXPECT_TRUE(proxy.calls.empty());
}

TEST_P(GraphLinkCableTest, RaisedFlagPutByteStillSends) {
  PutFourBytesWithTheFlagRaised();
  EXPECT_EQ(calc.packetsFromPc().size(), 1u);
}

TEST_P(TwoWireCableTest, RaisedFlagBlocksAndHeadersOnlyReadTheLinesOnce) {
  BlockHeaderAndReceiveWithTheFlagRaised();
  EXPECT_EQ(proxy.calls.size(), 1u) << "only the receive's one ReadLines";
}

TEST_P(GraphLinkCableTest, RaisedFlagBlocksAndHeadersSendOneByteEach) {
  BlockHeaderAndReceiveWithTheFlagRaised();
  EXPECT_EQ(proxy.Written(), (Bytes{0x89, 0x89})) << "one byte of the block, one of the header";
}

INSTANTIATE_TEST_SUITE_P(Cables, CableTest, testing_support::AllCables(),
                         testing_support::CableName);
INSTANTIATE_TEST_SUITE_P(Cables, TwoWireCableTest, ::testing::Values(1, 5),
                         testing_support::CableName);
INSTANTIATE_TEST_SUITE_P(Cables, GraphLinkCableTest, ::testing::Values(6), testing_support::CableName);

}  // namespace

// The USB cable through the link operations (cable table row 10) on the
// emulated cable: choosing it, what the user is told, a key stopping a wait,
// and a cable pulled out in the middle of a receive.
#include <gtest/gtest.h>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

#include <optional>
#include <vector>

#include "platform/device_problem.h"
#include "platform/ports.h"
#include "support/console_fixture.h"
#include "support/temp_directory.h"
#include "tilink/link.h"
#include "tilink/link_session.h"
#include "tilink/packets.h"
#include "transfer/receive_individual.h"
#include "usb_sim_link.h"

namespace {

using platform::DeviceProblem;
using testing_support::UsbSimLink;

class UsbLinkTest : public testing_support::ConsoleTest {
 protected:
  void SetUp() override {
    if (!testing_support::UsbTestbed::InMockEnvironment()) GTEST_SKIP() << "needs umockdev-wrapper";
    platform::SetDeviceProblemHandler([this](const DeviceProblem& p) { shown.push_back(p); });
    link.emplace(terminal);
  }
  platform::PortRoutes routes;  // the test's own, with what its cable said
  std::optional<UsbSimLink> link;
  std::vector<DeviceProblem> shown;
};

TEST_F(UsbLinkTest, BytesCrossBothWaysAsTheCalculatorAnswers) {
  tilink::SendPacketHeader(0x09, 0x68, 0x0000);  // RDY
  const tilink::PacketHeader reply = tilink::ReadPacketHeader();
  EXPECT_FALSE(tilink::AbortRequested);
  EXPECT_EQ(reply.command, 0x56);
  EXPECT_EQ(link->bed.AllOut(), (std::vector<uint8_t>{0x09, 0x68, 0x00, 0x00}));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(tilink::LinkConfig.graphLink) << "a byte stream, as the Graph Link";
}

TEST_F(UsbLinkTest, BlockGoesAsOneBulkTransfer) {
  std::vector<uint8_t> packet = {0x89, 0x92, 0x00, 0x00};
  const size_t before = link->bed.outTransfers().size();
  tilink::LinkPutBlock(static_cast<uint16_t>(packet.size()), packet.data());
  ASSERT_EQ(link->bed.outTransfers().size(), before + 1);
  EXPECT_EQ(link->bed.outTransfers().back(), packet);
}

TEST_F(UsbLinkTest, SingleBytesGoTogetherInOneBulkTransferBeforeTheNextRead) {
  const std::vector<uint8_t> packet = {0x09, 0x68, 0x00, 0x00};  // RDY
  const size_t before = link->bed.outTransfers().size();
  for (uint8_t byte : packet) tilink::LinkPutByte(byte);
  EXPECT_EQ(link->bed.outTransfers().size(), before) << "held until the PC reads";
  EXPECT_EQ(tilink::ReadPacketHeader().command, 0x56);
  ASSERT_EQ(link->bed.outTransfers().size(), before + 1);
  EXPECT_EQ(link->bed.outTransfers().back(), packet);
}

TEST_F(UsbLinkTest, HeldBytesGoWithTheBlockAfterThemAsOneTransfer) {
  const size_t before = link->bed.outTransfers().size();
  tilink::LinkPutByte(0x09);
  tilink::LinkPutByte(0x68);
  const uint8_t rest[2] = {0x00, 0x00};
  tilink::LinkPutBlock(2, rest);
  ASSERT_EQ(link->bed.outTransfers().size(), before + 1);
  EXPECT_EQ(link->bed.outTransfers().back(), (std::vector<uint8_t>{0x09, 0x68, 0x00, 0x00}));
}

TEST_F(UsbLinkTest, KeyStopsTheWaitAtOnceAndStaysWaiting) {
  link->calc.SetIdleHandler(nullptr, 0);
  terminal.PushAfterPolls(3, platform::InputEvent::Char('q'));
  tilink::LinkGetByte();
  EXPECT_TRUE(tilink::AbortRequested);
  EXPECT_EQ(link->bed.Count(USBDEVFS_DISCARDURB), 1) << "the read in flight is cancelled";
  EXPECT_TRUE(platform::KeyWaiting()) << "the key is left for the next reader";
}

TEST_F(UsbLinkTest, NoCablePluggedInIsSaidAndAKeyEndsTheWait) {
  link.reset();
  testing_support::UsbTestbed empty;
  tilink::LinkSession session;  // after the testbed, so that its cable closes first
  tilink::UsbCableDriver::SetOpener(nullptr);
  tilink::LinkConfig.portNumber = UsbSimLink::kPort;
  tilink::LinkReset();
  terminal.PushAfterPolls(5, platform::InputEvent::Char('q'));
  tilink::LinkGetByte();
  EXPECT_TRUE(tilink::AbortRequested);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].reason, "No TI-GRAPH LINK USB cable found (USB 0451:e001): plug it in");
  // Plugged in now: the next cable reset finds it.
  empty.Plug();
  tilink::AbortRequested = false;
  platform::ReadKeyCode();
  tilink::LinkReset();
  std::vector<uint8_t> eot = {0x89, 0x92, 0x00, 0x00};
  tilink::LinkPutBlock(4, eot.data());
  EXPECT_FALSE(tilink::AbortRequested);
  EXPECT_EQ(empty.AllOut(), eot);
  tilink::UsbCableDriver::SetOpener(nullptr);
}

TEST_F(UsbLinkTest, CablePulledOutMidReceiveIsSaidWithoutHammeringTheDevice) {
  testing_support::TempDirectory dir;
  link->calc.QueueSend({{"main", "big", 0x0C, std::vector<uint8_t>(3000, 7)}});
  link->bed.UnplugAfterPackets(3);
  terminal.PushAfterPolls(50, platform::InputEvent::Char('q'));
  transfer::ReceiveToIndividualFiles();
  EXPECT_TRUE(tilink::AbortRequested);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), (DeviceProblem{"USB 0451:e001", "TI-GRAPH LINK USB cable has gone away",
                                         "plug the cable back in; any key stops"}));
  EXPECT_EQ(shown.size(), 1u) << "said once";
  EXPECT_LT(link->bed.ioctls(), 200) << "no loop on the dead device";
}

TEST_F(UsbLinkTest, TransferErrorResetsTheCableAtTheNextLinkReset) {
  link->bed.FailNextRead(EPROTO);
  terminal.PushAfterPolls(5, platform::InputEvent::Char('q'));
  tilink::LinkGetByte();
  EXPECT_TRUE(tilink::AbortRequested);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].fix, "any key stops; the cable is reset before the next transfer");
  platform::ReadKeyCode();
  tilink::AbortRequested = false;
  const long delayed = terminal.totalDelayMs();
  tilink::LinkReset();
  EXPECT_EQ(link->bed.Count(USBDEVFS_RESET), 1);
  EXPECT_EQ(terminal.totalDelayMs() - delayed, 500);
  tilink::SendPacketHeader(0x09, 0x68, 0);
  const tilink::PacketHeader reply = tilink::ReadPacketHeader();
  EXPECT_EQ(reply.command, 0x56);
  EXPECT_FALSE(tilink::AbortRequested);
}

}  // namespace

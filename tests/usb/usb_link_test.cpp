// The USB cable through the link operations (cable table row 10) on the
// emulated cable: choosing it, what the user is told, a key stopping a wait,
// and a cable pulled out in the middle of a receive.
#include <gtest/gtest.h>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

#include <optional>
#include <vector>

#include "devices/device_problem.h"
#include "devices/ports.h"
#include "support/console_fixture.h"
#include "support/key_link.h"
#include "support/temp_directory.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "screens/receives.h"
#include "support/usb_sim_link.h"

namespace {

using platform::DeviceProblem;
using testing_support::UsbSimLink;

class UsbLinkTest : public testing_support::ConsoleTest {
 protected:
  void SetUp() override {
    if (!testing_support::UsbTestbed::InMockEnvironment()) GTEST_SKIP() << "needs umockdev-wrapper";
    platform::SetDeviceProblemHandler([this](const DeviceProblem& p) { shown.push_back(p); });
    usb.emplace(terminal);
  }
  platform::PortRoutes routes;  // the test's own, with what its cable said
  std::optional<UsbSimLink> usb;
  std::vector<DeviceProblem> shown;
};

TEST_F(UsbLinkTest, BytesCrossBothWaysAsTheCalculatorAnswers) {
  tilink::SendPacketHeader(usb->link, 0x09, 0x68, 0x0000);  // RDY
  const tilink::PacketHeader reply = tilink::ReadPacketHeader(usb->link);
  EXPECT_FALSE(usb->link.stopped());
  EXPECT_EQ(reply.command, 0x56);
  EXPECT_EQ(usb->bed.AllOut(), (std::vector<uint8_t>{0x09, 0x68, 0x00, 0x00}));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(usb->link.port.graphLink) << "a byte stream, as the Graph Link";
}

TEST_F(UsbLinkTest, BlockGoesAsOneBulkTransfer) {
  std::vector<uint8_t> packet = {0x89, 0x92, 0x00, 0x00};
  const size_t before = usb->bed.outTransfers().size();
  usb->link.PutBlock(static_cast<uint16_t>(packet.size()), packet.data());
  ASSERT_EQ(usb->bed.outTransfers().size(), before + 1);
  EXPECT_EQ(usb->bed.outTransfers().back(), packet);
}

TEST_F(UsbLinkTest, SingleBytesGoTogetherInOneBulkTransferBeforeTheNextRead) {
  const std::vector<uint8_t> packet = {0x09, 0x68, 0x00, 0x00};  // RDY
  const size_t before = usb->bed.outTransfers().size();
  for (uint8_t byte : packet) usb->link.PutByte(byte);
  EXPECT_EQ(usb->bed.outTransfers().size(), before) << "held until the PC reads";
  EXPECT_EQ(tilink::ReadPacketHeader(usb->link).command, 0x56);
  ASSERT_EQ(usb->bed.outTransfers().size(), before + 1);
  EXPECT_EQ(usb->bed.outTransfers().back(), packet);
}

TEST_F(UsbLinkTest, HeldBytesGoWithTheBlockAfterThemAsOneTransfer) {
  const size_t before = usb->bed.outTransfers().size();
  usb->link.PutByte(0x09);
  usb->link.PutByte(0x68);
  const uint8_t rest[2] = {0x00, 0x00};
  usb->link.PutBlock(2, rest);
  ASSERT_EQ(usb->bed.outTransfers().size(), before + 1);
  EXPECT_EQ(usb->bed.outTransfers().back(), (std::vector<uint8_t>{0x09, 0x68, 0x00, 0x00}));
}

TEST_F(UsbLinkTest, KeyStopsTheWaitAtOnceAndStaysWaiting) {
  usb->calc.SetIdleHandler(nullptr, 0);
  terminal.PushAfterPolls(3, platform::InputEvent::Char('q'));
  usb->link.GetByte();
  EXPECT_TRUE(usb->link.stopped());
  EXPECT_EQ(usb->bed.Count(USBDEVFS_DISCARDURB), 1) << "the read in flight is cancelled";
  EXPECT_TRUE(platform::KeyWaiting()) << "the key is left for the next reader";
}

TEST_F(UsbLinkTest, NoCablePluggedInIsSaidAndAKeyEndsTheWait) {
  usb.reset();
  testing_support::UsbTestbed empty;
  testing_support::KeyLink link;  // after the testbed, so that its cable closes first
  link.port.number = UsbSimLink::kPort;
  link.Reset();
  terminal.PushAfterPolls(5, platform::InputEvent::Char('q'));
  link.GetByte();
  EXPECT_TRUE(link.stopped());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].reason, "No TI-GRAPH LINK USB cable found (USB 0451:e001): plug it in");
  // Plugged in now: the next cable reset finds it.
  empty.Plug();
  link.ClearStop();
  platform::ReadKeyCode();
  link.Reset();
  std::vector<uint8_t> eot = {0x89, 0x92, 0x00, 0x00};
  link.PutBlock(4, eot.data());
  EXPECT_FALSE(link.stopped());
  EXPECT_EQ(empty.AllOut(), eot);
}

TEST_F(UsbLinkTest, CablePulledOutMidReceiveIsSaidWithoutHammeringTheDevice) {
  testing_support::TempDirectory dir;
  usb->calc.QueueSend({{"main", "big", 0x0C, std::vector<uint8_t>(3000, 7)}});
  usb->bed.UnplugAfterPackets(3);
  terminal.PushAfterPolls(50, platform::InputEvent::Char('q'));
  screens::ReceiveToIndividualFiles(usb->link);
  EXPECT_TRUE(usb->link.stopped());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), (DeviceProblem{"USB 0451:e001", "TI-GRAPH LINK USB cable has gone away",
                                         "plug the cable back in; any key stops"}));
  EXPECT_EQ(shown.size(), 1u) << "said once";
  EXPECT_LT(usb->bed.ioctls(), 200) << "no loop on the dead device";
}

TEST_F(UsbLinkTest, TransferErrorResetsTheCableAtTheNextLinkReset) {
  usb->bed.FailNextRead(EPROTO);
  terminal.PushAfterPolls(5, platform::InputEvent::Char('q'));
  usb->link.GetByte();
  EXPECT_TRUE(usb->link.stopped());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].fix, "any key stops; the cable is reset before the next transfer");
  platform::ReadKeyCode();
  usb->link.ClearStop();
  const long delayed = terminal.totalDelayMs();
  usb->link.Reset();
  EXPECT_EQ(usb->bed.Count(USBDEVFS_RESET), 1);
  EXPECT_EQ(terminal.totalDelayMs() - delayed, 500);
  tilink::SendPacketHeader(usb->link, 0x09, 0x68, 0);
  const tilink::PacketHeader reply = tilink::ReadPacketHeader(usb->link);
  EXPECT_EQ(reply.command, 0x56);
  EXPECT_FALSE(usb->link.stopped());
}

}  // namespace

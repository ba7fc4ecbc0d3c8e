// The USB cable driver against an emulated cable: libusb does the real
// work, the testbed answers its usbdevfs ioctls.
#include <gtest/gtest.h>
#include <libusb.h>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "devices/usb_cable.h"
#include "support/console_fixture.h"
#include "support/usb_testbed.h"

namespace {

using platform::StreamResult;
using platform::UsbCable;
using testing_support::UsbTestbed;

// A key arrives once the driver has slept `keyAfterSleeps` times.
class ScriptedWaiter : public platform::StreamWaiter {
 public:
  bool StopAsked() override { return keyAfterSleeps >= 0 && sleeps >= keyAfterSleeps; }
  void Sleep(const std::vector<platform::PollTarget>& fds) override {
    ++sleeps;
    sleptOnFds = !fds.empty();
  }
  int keyAfterSleeps = -1;
  int sleeps = 0;
  bool sleptOnFds = false;
};

class UsbCableTest : public testing_support::ConsoleTest {
 protected:
  void SetUp() override {
    if (!UsbTestbed::InMockEnvironment()) GTEST_SKIP() << "needs umockdev-wrapper";
    testbed = std::make_unique<UsbTestbed>();
    testbed->Plug();
  }
  std::unique_ptr<UsbCable> OpenCable() {
    platform::DeviceProblem problem;
    auto cable = UsbCable::Open(problem);
    EXPECT_NE(cable, nullptr) << problem.reason;
    return cable;
  }
  std::vector<uint8_t> GetBytes(UsbCable& cable, size_t count) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < count; ++i) {
      uint8_t byte = 0;
      if (cable.Get(byte, waiter) != StreamResult::kDone) break;
      bytes.push_back(byte);
    }
    return bytes;
  }

  std::unique_ptr<UsbTestbed> testbed;
  ScriptedWaiter waiter;
};

std::vector<uint8_t> Counting(int count) {
  std::vector<uint8_t> bytes(count);
  for (int i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  return bytes;
}

TEST_F(UsbCableTest, OpeningSetsConfigurationOneAndClaimsInterfaceZero) {
  auto cable = OpenCable();
  EXPECT_EQ(testbed->configurationSet(), 1);
  EXPECT_EQ(testbed->Count(USBDEVFS_CLAIMINTERFACE), 1);
}

TEST_F(UsbCableTest, NoCableOnTheBusIsSaid) {
  testbed->Unplug();
  platform::DeviceProblem problem;
  EXPECT_EQ(UsbCable::Open(problem), nullptr);
  EXPECT_EQ(problem, (platform::DeviceProblem{
                         "USB 0451:e001", "No TI-GRAPH LINK USB cable found (USB 0451:e001): plug it in",
                         "any key stops"}));
}

TEST_F(UsbCableTest, BlockGoesAsOneBulkTransferWhateverItsLength) {
  auto cable = OpenCable();
  for (int length : {1, 4, 32, 33, 300, 65535}) {
    const std::vector<uint8_t> block = Counting(length);
    const size_t before = testbed->outTransfers().size();
    ASSERT_EQ(cable->Put(block.data(), block.size(), waiter), StreamResult::kDone) << length;
    ASSERT_EQ(testbed->outTransfers().size(), before + 1) << length;
    EXPECT_EQ(testbed->outTransfers().back(), block) << length;
  }
  ASSERT_EQ(cable->Put(nullptr, 0, waiter), StreamResult::kDone);
  EXPECT_EQ(testbed->outTransfers().size(), 6u) << "an empty block sends nothing";
}

TEST_F(UsbCableTest, PutsGoOnWhileEarlierWritesAreStillOnTheirWay) {
  auto cable = OpenCable();
  testbed->HoldWrites(true);
  for (uint8_t byte = 0; byte < 20; ++byte) {
    ASSERT_EQ(cable->Put(&byte, 1, waiter), StreamResult::kDone) << int(byte);
  }
  EXPECT_EQ(waiter.sleeps, 0) << "no put waited";
  EXPECT_EQ(testbed->outTransfers().size(), 20u);
  testbed->HoldWrites(false);
  testbed->QueueToPc({0x56});
  EXPECT_EQ(GetBytes(*cable, 1), std::vector<uint8_t>{0x56});
}

TEST_F(UsbCableTest, ResetGivesUpOnWritesTheCableNeverTakes) {
  auto cable = OpenCable();
  testbed->HoldWrites(true);
  const uint8_t byte = 0x09;
  ASSERT_EQ(cable->Put(&byte, 1, waiter), StreamResult::kDone);
  platform::DeviceProblem problem;
  EXPECT_TRUE(cable->Reset(problem)) << problem.reason;
  EXPECT_EQ(testbed->Count(USBDEVFS_DISCARDURB), 1) << "the stuck write is cancelled";
}

TEST_F(UsbCableTest, FailedWriteIsSaidAtTheNextRead) {
  auto cable = OpenCable();
  testbed->FailNextWrite(EPROTO);
  const uint8_t byte = 0x09;
  ASSERT_EQ(cable->Put(&byte, 1, waiter), StreamResult::kDone);
  testbed->QueueToPc({0x56});
  uint8_t got = 0;
  EXPECT_EQ(cable->Get(got, waiter), StreamResult::kFailed);
  EXPECT_EQ(cable->problem().reason.find("TI-GRAPH LINK USB cable: transfer failed ("), 0u)
      << cable->problem().reason;
}

TEST_F(UsbCableTest, ReadsWholePacketsAndKeepsWhatIsNotTakenYet) {
  struct Case {
    bool zeroLengthAfterFull;
    std::vector<int> packets;
  };
  for (const Case& c : {Case{false, {32, 32, 6}}, Case{true, {32, 0, 32, 0, 6}}}) {
    testbed.reset();  // a fresh cable per case; one testbed at a time
    testbed = std::make_unique<UsbTestbed>();
    testbed->Plug();
    testbed->SetZeroLengthAfterFull(c.zeroLengthAfterFull);
    testbed->QueueToPc(Counting(70));
    auto cable = OpenCable();
    EXPECT_EQ(GetBytes(*cable, 70), Counting(70)) << c.zeroLengthAfterFull;
    EXPECT_EQ(testbed->inPacketSizes(), c.packets) << c.zeroLengthAfterFull;
  }
}

TEST_F(UsbCableTest, ResetClearsBothHaltsAndDropsLeftoverBytes) {
  auto cable = OpenCable();
  testbed->QueueToPc({1, 2, 3, 4, 5});
  ASSERT_EQ(GetBytes(*cable, 1), std::vector<uint8_t>{1});
  platform::DeviceProblem problem;
  ASSERT_TRUE(cable->Reset(problem)) << problem.reason;
  EXPECT_EQ(testbed->clearedHalts(), (std::vector<uint8_t>{0x81, 0x02}));
  EXPECT_EQ(testbed->Count(USBDEVFS_RESET), 0) << "no device reset without a transfer error";
  testbed->QueueToPc({9});
  EXPECT_EQ(GetBytes(*cable, 1), std::vector<uint8_t>{9});
}

TEST_F(UsbCableTest, KeyCancelsTheReadInFlight) {
  auto cable = OpenCable();
  waiter.keyAfterSleeps = 3;
  uint8_t byte = 0;
  EXPECT_EQ(cable->Get(byte, waiter), StreamResult::kAborted);
  EXPECT_EQ(waiter.sleeps, 3);
  EXPECT_TRUE(waiter.sleptOnFds) << "slept on libusb's descriptors";
  EXPECT_EQ(testbed->Count(USBDEVFS_DISCARDURB), 1);
  // The cancelled transfer is gone: the next read gets the next byte.
  waiter.keyAfterSleeps = -1;
  testbed->QueueToPc({0x42});
  EXPECT_EQ(GetBytes(*cable, 1), std::vector<uint8_t>{0x42});
}

TEST_F(UsbCableTest, TransferErrorResetsTheDeviceAtTheNextCableReset) {
  for (int error : {EPIPE, EPROTO}) {
    auto cable = OpenCable();
    testbed->FailNextRead(error);
    uint8_t byte = 0;
    EXPECT_EQ(cable->Get(byte, waiter), StreamResult::kFailed) << error;
    EXPECT_EQ(cable->problem().reason.find("TI-GRAPH LINK USB cable: transfer failed ("), 0u)
        << cable->problem().reason;
    EXPECT_EQ(cable->Get(byte, waiter), StreamResult::kFailed) << "no use until reset";
    const int resets = testbed->Count(USBDEVFS_RESET);
    const int claims = testbed->Count(USBDEVFS_CLAIMINTERFACE);
    const long delayed = terminal.totalDelayMs();
    platform::DeviceProblem problem;
    ASSERT_TRUE(cable->Reset(problem)) << problem.reason;
    EXPECT_EQ(testbed->Count(USBDEVFS_RESET), resets + 1);
    EXPECT_GT(testbed->Count(USBDEVFS_CLAIMINTERFACE), claims) << "opened again";
    EXPECT_EQ(terminal.totalDelayMs() - delayed, 500);
    EXPECT_EQ(cable->problem(), platform::DeviceProblem{});
    testbed->QueueToPc({7});
    EXPECT_EQ(GetBytes(*cable, 1), std::vector<uint8_t>{7});
  }
}

TEST_F(UsbCableTest, PulledCableIsGoneUntilPluggedBackIn) {
  auto cable = OpenCable();
  testbed->Unplug();
  uint8_t byte = 0;
  EXPECT_EQ(cable->Get(byte, waiter), StreamResult::kFailed);
  EXPECT_TRUE(cable->gone());
  EXPECT_EQ(cable->problem(),
            (platform::DeviceProblem{"USB 0451:e001", "TI-GRAPH LINK USB cable has gone away",
                                     "plug the cable back in; any key stops"}));
  platform::DeviceProblem problem;
  EXPECT_FALSE(cable->Reset(problem));
  EXPECT_EQ(problem.reason, "No TI-GRAPH LINK USB cable found (USB 0451:e001): plug it in");
  testbed->Plug();
  ASSERT_TRUE(cable->Reset(problem)) << problem.reason;
  testbed->QueueToPc({5});
  EXPECT_EQ(GetBytes(*cable, 1), std::vector<uint8_t>{5});
}

TEST(UsbCableProblemTest, NamesTheReasonAndTheFix) {
  struct Case {
    int error;
    std::string reason, fix;
  };
  const Case cases[] = {
      {LIBUSB_ERROR_ACCESS, "TI-GRAPH LINK USB cable: Access denied (insufficient permissions)",
       "install the udev rule 60-quillon-ti92.rules (see the manual page) and plug the cable in "
       "again; any key stops"},
      {LIBUSB_ERROR_BUSY, "TI-GRAPH LINK USB cable: Resource busy",
       "another program is using it; any key stops"},
      {LIBUSB_ERROR_NOT_FOUND, "No TI-GRAPH LINK USB cable found (USB 0451:e001): plug it in",
       "any key stops"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::UsbCableProblem(c.error), (platform::DeviceProblem{"USB 0451:e001", c.reason, c.fix}))
        << c.error;
  }
}

}  // namespace

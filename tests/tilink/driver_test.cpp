#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tilink/cable.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "tilink/port_label.h"
#include "support/console_fixture.h"
#include "support/key_link.h"
#include "recording_ports.h"

namespace {

using testing_support::R;
using testing_support::W;

class DriverTest : public testing_support::ConsoleTest {
 protected:
  DriverTest() {
    platform::RoutePorts(0x200, 0x200, &ports);
  }
  platform::PortRoutes routes;  // the test's own
  testing_support::KeyLink link;     // and so are its drivers

  void UsePort(uint8_t port) {
    link.port.number = port;
    link.Reset();
    ports.accesses.clear();
  }

  testing_support::RecordingPorts ports;
};

struct ResetCase {
  uint8_t port;
  uint16_t base;
};

TEST_F(DriverTest, TwoWireSerialResetWritesEveryRegisterThenReleasesTheLines) {
  for (ResetCase c : {ResetCase{1, 0x3F8}, {2, 0x2F8}, {3, 0x3E8}, {4, 0x2E8}}) {
    ports.accesses.clear();
    link.port = {c.port, "", true};
    link.Reset();
    const uint16_t b = c.base;
    EXPECT_EQ(ports.accesses, (std::vector{W(b + 1, 0x00), W(b + 2, 0x01), W(b + 3, 0x00),
                                           W(b + 4, 0x03), W(b + 5, 0x60), W(b + 6, 0x32),
                                           W(b + 7, 0x00), W(b + 4, 0x03)}))
        << "port " << int(c.port);
    EXPECT_EQ(tilink::CableOfPort(c.port).base, c.base);
    EXPECT_FALSE(link.port.graphLink);
  }
}

TEST_F(DriverTest, GraphLinkResetSets9600Baud8N1AndDrainsWaitingBytes) {
  for (ResetCase c : {ResetCase{6, 0x3F8}, {7, 0x2F8}, {8, 0x3E8}, {9, 0x2E8}}) {
    ports.calls.clear();
    ports.BytesAt(c.base).Queue({0x11, 0x22});
    const long delayBefore = terminal.totalDelayMs();
    link.port = {c.port, "", false};
    link.Reset();
    EXPECT_TRUE(ports.accesses.empty()) << "no register";
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"settings 9600 8N1", "lines 3", "read 11", "read 22", "read"}))
        << "port " << int(c.port);
    EXPECT_EQ(terminal.totalDelayMs() - delayBefore, 2) << "1 ms after each byte drained";
    EXPECT_EQ(tilink::CableOfPort(c.port).base, c.base);
    EXPECT_TRUE(link.port.graphLink);
    EXPECT_FALSE(link.stopped());
  }
}

TEST_F(DriverTest, GraphLinkDrainIsBoundedForAUartThatAlwaysHasData) {
  ports.BytesAt(0x3F8).Queue({0x61});
  ports.BytesAt(0x3F8).endless = true;
  link.port.number = 6;
  link.Reset();
  EXPECT_EQ(terminal.totalDelayMs(), 1024);
  EXPECT_FALSE(link.stopped());
}

TEST_F(DriverTest, KeyEndsTheGraphLinkDrainAndStaysWaiting) {
  ports.BytesAt(0x3F8).Queue({0x61});
  ports.BytesAt(0x3F8).endless = true;
  terminal.PushAfterPolls(3, platform::InputEvent::Char('x'));
  link.port.number = 6;
  link.Reset();
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(terminal.totalDelayMs(), 2);
  ASSERT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKeyCode(), 'x');
}

TEST_F(DriverTest, ParallelResetWritesOnlyTheDataRegister) {
  link.port = {5, "", true};
  link.Reset();
  EXPECT_EQ(ports.accesses, (std::vector{W(0x378, 0x03)}));
  EXPECT_FALSE(link.port.graphLink);
}

TEST(CableTableTest, EachPortNumberMeansOneCableAndPort) {
  using tilink::CableKind;
  struct Case {
    uint8_t port;
    CableKind kind;
    int unit;
    uint16_t base;
    const char* label;
    char name;
  };
  const Case cases[] = {{1, CableKind::kTwoWireSerial, 0, 0x3F8, "COM1 (none)", '1'},
                        {4, CableKind::kTwoWireSerial, 3, 0x2E8, "COM4 (none)", '4'},
                        {5, CableKind::kTwoWireParallel, 0, 0x378, "LPT1 (none)", '5'},
                        {6, CableKind::kGraphLink, 0, 0x3F8, "COM1 (none)", '6'},
                        {9, CableKind::kGraphLink, 3, 0x2E8, "COM4 (none)", '9'},
                        {10, CableKind::kUsb, 0, 0, "USB (TI-GRAPH LINK USB)", 'U'},
                        {0, CableKind::kNone, -1, 0, "port 0", '0'},
                        {255, CableKind::kNone, -1, 0, "port 255", static_cast<char>('0' + 255)}};
  platform::PortRoutes routes;  // nothing routed: no device behind any port
  for (const Case& c : cases) {
    const tilink::CablePort cable = tilink::CableOfPort(c.port);
    EXPECT_EQ(cable.kind, c.kind) << int(c.port);
    EXPECT_EQ(cable.unit, c.unit) << int(c.port);
    EXPECT_EQ(cable.base, c.base) << int(c.port);
    EXPECT_EQ(tilink::PortLabel(c.port), c.label) << int(c.port);
    EXPECT_EQ(tilink::PortName(c.port), c.name) << int(c.port);
  }
}

TEST(CableTableTest, ASwitchNamesTheSerialPortsAndTheUsbCableNotTheParallelPort) {
  struct Case {
    char name;
    uint8_t port;
  };
  const Case cases[] = {{'1', 1}, {'4', 4}, {'5', 0}, {'6', 6}, {'9', 9}, {'u', 10},
                        {'U', 0}, {'0', 0}, {'x', 0}, {':', 0}};
  for (const Case& c : cases) EXPECT_EQ(tilink::PortOfSwitch(c.name), c.port) << c.name;
}

TEST_F(DriverTest, ABlockLongerThanOneCountGoesOutWholeInOrder) {
  UsePort(6);
  std::vector<uint8_t> block(0x10000 + 300);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i ^ i >> 8);
  tilink::PutLongBlock(link, block.data(), block.size());
  EXPECT_EQ(ports.BytesAt(0x3F8).written, block);
}

TEST_F(DriverTest, PortNumbersOfNoCableConfigureNothing) {
  for (uint8_t port : {uint8_t{0}, uint8_t{11}, uint8_t{255}}) {
    link.port = {port, "", true};
    link.Reset();
    EXPECT_TRUE(ports.accesses.empty()) << int(port);
    EXPECT_TRUE(link.port.graphLink);
  }
}

TEST_F(DriverTest, WithoutACableOperationsTouchNoDeviceAndEndAtTheFirstKey) {
  link.port = {0, "", true};
  terminal.PushAfterPolls(5, platform::InputEvent::Char('q'));
  EXPECT_EQ(link.GetByte(), 0);
  EXPECT_TRUE(link.stopped());
  link.PutByte(0x55);
  uint8_t buffer[2] = {7, 7};
  link.GetBlock(2, 0, buffer);
  link.SetLines(0);
  EXPECT_EQ(link.ReadLines(), 3);
  EXPECT_TRUE(ports.accesses.empty());
  EXPECT_EQ(buffer[0], 7);
  EXPECT_EQ(console.ReadKeyCode(), 'q');
}

TEST_F(DriverTest, SetLinesMasksTheStateAndPicksTheRegister) {
  struct Case {
    uint8_t port;
    uint8_t state;
    testing_support::PortAccess write;
  };
  const Case cases[] = {{3, 0xFE, W(0x3EC, 0x02)}, {5, 0x05, W(0x378, 0x01)}};
  for (const Case& c : cases) {
    UsePort(c.port);
    link.SetLines(c.state);
    EXPECT_EQ(ports.accesses, (std::vector{c.write})) << "port " << int(c.port);
  }
  UsePort(9);  // the Graph Link's lines are its serial port's byte device's
  ports.calls.clear();
  link.SetLines(0);
  EXPECT_TRUE(ports.accesses.empty());
  EXPECT_EQ(ports.calls, (std::vector<std::string>{"lines 0"}));
}

TEST_F(DriverTest, ReadLinesTakesTheModemStatusOrTheParallelStatusBits) {
  struct Case {
    uint8_t port;
    uint16_t address;
    uint8_t raw;
    uint8_t state;
  };
  const Case cases[] = {{1, 0x3FE, 0x10, 1}, {1, 0x3FE, 0x20, 2}, {2, 0x2FE, 0xCF, 0},
                        {4, 0x2EE, 0x30, 3}, {5, 0x379, 0x10, 1}, {5, 0x379, 0x23, 2},
                        {5, 0x379, 0x0F, 0}};
  for (const Case& c : cases) {
    UsePort(c.port);
    ports.Queue(c.address, {c.raw});
    EXPECT_EQ(link.ReadLines(), c.state) << "port " << int(c.port) << " raw " << int(c.raw);
  }
}

TEST_F(DriverTest, AKeyDuringReadLinesReleasesTheLinesAndRaisesTheFlag) {
  UsePort(1);
  ports.Queue(0x3FE, {0x00});
  terminal.PushAfterPolls(1, platform::InputEvent::Char('k'));
  EXPECT_EQ(link.ReadLines(), 0);
  EXPECT_EQ(ports.accesses, (std::vector{R(0x3FE, 0x00), W(0x3FC, 0x03)}));
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(console.ReadKeyCode(), 'k');
}

TEST_F(DriverTest, BothLinesLowAtTheStartOfABitAreA0Bit) {
  UsePort(1);
  ports.Queue(0x3FE, {0x00, 0x20});  // both pulled, then input bit 1 released
  for (int bit = 1; bit < 8; ++bit) ports.Queue(0x3FE, {0x10, 0x20});
  EXPECT_EQ(link.GetByte(), 0xFE);
  std::vector<testing_support::PortAccess> expected = {W(0x3FC, 2), W(0x3FC, 3)};
  for (int bit = 1; bit < 8; ++bit) {
    expected.push_back(W(0x3FC, 1));
    expected.push_back(W(0x3FC, 3));
  }
  EXPECT_EQ(ports.Writes(), expected);
}

}  // namespace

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


class DriverTest : public testing_support::ConsoleTest {
 protected:
  DriverTest() {
    for (int com = 0; com < platform::kSerialPortCount; ++com) platform::RouteSerialPort(com, &ports);
    platform::RoutePort(platform::kParallelPort, &ports);
  }
  platform::PortRoutes routes;  // the test's own
  testing_support::KeyLink link;     // and so are its drivers

  void UsePort(uint8_t port) {
    link.port.number = port;
    link.Reset();
    ports.calls.clear();
  }

  testing_support::RecordingPorts ports;
};

using platform::kParallelPort;
using platform::SerialPort;

struct ResetCase {
  uint8_t port;
  uint16_t base;
  platform::PortId device;
};

TEST_F(DriverTest, TwoWireResetReleasesTheLinesOfItsPortAndNothingElse) {
  for (ResetCase c : {ResetCase{1, 0x3F8, SerialPort(0)}, {2, 0x2F8, SerialPort(1)}, {3, 0x3E8, SerialPort(2)},
                      {4, 0x2E8, SerialPort(3)}, {5, 0x378, kParallelPort}}) {
    ports.calls.clear();
    link.port = {c.port, "", true};
    link.Reset();
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"lines 3"})) << "port " << int(c.port);
    EXPECT_EQ(ports.LinesAt(c.device).set, (std::vector<uint8_t>{3})) << "port " << int(c.port);
    EXPECT_EQ(tilink::CableOfPort(c.port).base, c.base);
    EXPECT_FALSE(link.port.graphLink);
  }
}

TEST_F(DriverTest, GraphLinkResetSets9600Baud8N1AndDrainsWaitingBytes) {
  for (ResetCase c : {ResetCase{6, 0x3F8, SerialPort(0)}, {7, 0x2F8, SerialPort(1)}, {8, 0x3E8, SerialPort(2)},
                      {9, 0x2E8, SerialPort(3)}}) {
    ports.calls.clear();
    ports.BytesAt(c.device).Queue({0x11, 0x22});
    const long delayBefore = terminal.totalDelayMs();
    link.port = {c.port, "", false};
    link.Reset();
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"settings 9600 8N1", "lines 3", "read 11", "read 22", "read"}))
        << "port " << int(c.port);
    EXPECT_EQ(terminal.totalDelayMs() - delayBefore, 2) << "1 ms after each byte drained";
    EXPECT_EQ(tilink::CableOfPort(c.port).base, c.base);
    EXPECT_TRUE(link.port.graphLink);
    EXPECT_FALSE(link.stopped());
  }
}

TEST_F(DriverTest, GraphLinkDrainIsBoundedForAUartThatAlwaysHasData) {
  ports.BytesAt(SerialPort(0)).Queue({0x61});
  ports.BytesAt(SerialPort(0)).endless = true;
  link.port.number = 6;
  link.Reset();
  EXPECT_EQ(terminal.totalDelayMs(), 1024);
  EXPECT_FALSE(link.stopped());
}

TEST_F(DriverTest, KeyEndsTheGraphLinkDrainAndStaysWaiting) {
  ports.BytesAt(SerialPort(0)).Queue({0x61});
  ports.BytesAt(SerialPort(0)).endless = true;
  terminal.PushAfterPolls(3, platform::InputEvent::Char('x'));
  link.port.number = 6;
  link.Reset();
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(terminal.totalDelayMs(), 2);
  ASSERT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKeyCode(), 'x');
}

TEST(CableTableTest, EachPortNumberMeansOneCableAndPort) {
  using tilink::CableKind;
  struct Case {
    uint8_t port;
    CableKind kind;
    int unit;
    uint16_t base;
    platform::PortId device;  // the route it goes through
    const char* label;
    char name;
  };
  const platform::PortId none{};
  const Case cases[] = {{1, CableKind::kTwoWireSerial, 0, 0x3F8, SerialPort(0), "COM1 (none)", '1'},
                        {4, CableKind::kTwoWireSerial, 3, 0x2E8, SerialPort(3), "COM4 (none)", '4'},
                        {5, CableKind::kTwoWireParallel, 0, 0x378, kParallelPort, "LPT1 (none)", '5'},
                        {6, CableKind::kGraphLink, 0, 0x3F8, SerialPort(0), "COM1 (none)", '6'},
                        {9, CableKind::kGraphLink, 3, 0x2E8, SerialPort(3), "COM4 (none)", '9'},
                        {10, CableKind::kUsb, 0, 0, none, "USB (TI-GRAPH LINK USB)", 'U'},
                        {0, CableKind::kNone, -1, 0, none, "port 0", '0'},
                        {255, CableKind::kNone, -1, 0, none, "port 255", static_cast<char>('0' + 255)}};
  platform::PortRoutes routes;  // nothing routed: no device behind any port
  for (const Case& c : cases) {
    const tilink::CablePort cable = tilink::CableOfPort(c.port);
    EXPECT_EQ(cable.kind, c.kind) << int(c.port);
    EXPECT_EQ(cable.unit, c.unit) << int(c.port);
    EXPECT_EQ(cable.base, c.base) << int(c.port);
    EXPECT_EQ(cable.device, c.device) << int(c.port);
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
  EXPECT_EQ(ports.BytesAt(SerialPort(0)).written, block);
}

TEST_F(DriverTest, PortNumbersOfNoCableConfigureNothing) {
  for (uint8_t port : {uint8_t{0}, uint8_t{11}, uint8_t{255}}) {
    link.port = {port, "", true};
    link.Reset();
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
  EXPECT_EQ(buffer[0], 7);
  EXPECT_EQ(console.ReadKeyCode(), 'q');
}

TEST_F(DriverTest, SetLinesMasksTheStateAndPicksThePort) {
  struct Case {
    uint8_t port;
    uint8_t state;
    platform::PortId device;
    uint8_t set;  // after the reset's 3
  };
  const Case cases[] = {{3, 0xFE, SerialPort(2), 2}, {5, 0x05, kParallelPort, 1}};
  for (const Case& c : cases) {
    UsePort(c.port);
    link.SetLines(c.state);
    EXPECT_EQ(ports.LinesAt(c.device).set, (std::vector<uint8_t>{3, c.set})) << "port " << int(c.port);
  }
  UsePort(9);  // the Graph Link's lines are its serial port's byte device's
  ports.calls.clear();
  link.SetLines(0);
  EXPECT_EQ(ports.calls, (std::vector<std::string>{"lines 0"}));
}

TEST_F(DriverTest, ReadLinesReadsTheLinesOfTheChosenPort) {
  struct Case {
    uint8_t port;
    platform::PortId device;
    uint8_t state;
  };
  const Case cases[] = {{1, SerialPort(0), 1}, {1, SerialPort(0), 2}, {2, SerialPort(1), 0},
                        {4, SerialPort(3), 3}, {5, kParallelPort, 1},   {5, kParallelPort, 0}};
  for (const Case& c : cases) {
    UsePort(c.port);
    ports.LinesAt(c.device).Queue({c.state});
    EXPECT_EQ(link.ReadLines(), c.state) << "port " << int(c.port);
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"read lines " + std::to_string(c.state)}));
  }
}

TEST_F(DriverTest, AKeyDuringReadLinesReleasesTheLinesAndRaisesTheFlag) {
  UsePort(1);
  ports.LinesAt(SerialPort(0)).Queue({0});
  terminal.PushAfterPolls(1, platform::InputEvent::Char('k'));
  EXPECT_EQ(link.ReadLines(), 0);
  EXPECT_EQ(ports.calls, (std::vector<std::string>{"read lines 0", "lines 3"}));
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(console.ReadKeyCode(), 'k');
}

TEST_F(DriverTest, BothLinesLowAtTheStartOfABitAreA0Bit) {
  UsePort(1);
  ports.LinesAt(SerialPort(0)).set.clear();
  ports.LinesAt(SerialPort(0)).Queue({0, 2});  // both pulled, then input bit 1 released
  for (int bit = 1; bit < 8; ++bit) ports.LinesAt(SerialPort(0)).Queue({1, 2});
  EXPECT_EQ(link.GetByte(), 0xFE);
  std::vector<uint8_t> expected = {2, 3};
  for (int bit = 1; bit < 8; ++bit) {
    expected.push_back(1);
    expected.push_back(3);
  }
  EXPECT_EQ(ports.LinesAt(SerialPort(0)).set, expected);
}

}  // namespace

// The serial backend's UART emulation: against the virtual calculator on a
// counting tty, and on a real pseudo-terminal pair.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "tilink/link.h"
#include "tilink/packets.h"
#include "devices/ports.h"
#include "devices/serial_devices.h"
#include "devices/serial_port.h"
#include "sim/simulated_tty.h"
#include "support/console_fixture.h"
#include "support/key_link.h"
#include "support/temp_directory.h"

namespace {

using Bytes = std::vector<uint8_t>;

class SerialBackendTest : public testing_support::ConsoleTest {
 protected:
  SerialBackendTest() {
    platform::SetDeviceProblemHandler(
        [this](const platform::DeviceProblem& problem) { problems.push_back(problem); });
  }

  // What has been said so far, once the link has waited.
  const std::vector<platform::DeviceProblem>& Said() {
    platform::DeliverDeviceProblem();
    return problems;
  }

  // COM1 served by `device`, reset for `port`.
  void Use(std::unique_ptr<platform::TtyDevice> device, uint8_t port) {
    backend = std::make_unique<platform::SerialPortBackend>(
        0, [&device](platform::DeviceProblem&) { return std::move(device); });
    platform::RouteSerialPort(0, backend.get());
    link.port.number = port;
    link.Reset();
  }

  // COM1 a counting tty to `calc`, reset for the Graph Link; its calls
  // counted from here.
  sim::SimulatedTty& GraphLinkTo(sim::VirtualTi92& calc) {
    auto owned = std::make_unique<sim::SimulatedTty>(calc, true);
    sim::SimulatedTty& tty = *owned;
    Use(std::move(owned), 6);
    tty.calls = {};
    return tty;
  }

  std::unique_ptr<platform::SerialPortBackend> backend;
  platform::PortRoutes routes;  // the test's own, with what its devices said
  testing_support::KeyLink link;     // and its own drivers
  std::vector<platform::DeviceProblem> problems;
};

// A tty whose calls all succeed, except the one named, which fails with
// `error`; its modem lines read as both pulled low, which is what a failed
// TIOCMGET must never be taken for.
struct FailingTty : platform::TtyDevice {
  FailingTty(std::string call, int errorNumber, int fd = -1)
      : failing(std::move(call)), error(errorNumber), descriptor(fd) {}
  platform::SystemError Fail(const char* call) {
    if (failing != call) return {};
    return platform::SystemError{error, call, "/dev/ttyFAKE"};
  }
  platform::SystemError SetModemLines(bool, bool) override { return Fail("TIOCMSET"); }
  platform::SystemError ModemStatus(int& bits) override {
    bits = 0;
    return Fail("TIOCMGET");
  }
  platform::SystemError SetLineSettings(int, int, char, int) override { return Fail("tcsetattr"); }
  platform::SystemError Read(uint8_t*, size_t, size_t& moved) override {
    moved = 0;
    return Fail("read");
  }
  platform::SystemError Write(const uint8_t*, size_t size, size_t& moved) override {
    moved = size;
    return Fail("write");
  }
  int fd() const override { return descriptor; }
  std::string failing;
  int error;
  int descriptor;
};

// The read that sees a bit released is the next bit's idle check: one read
// more per byte, or per block.
TEST_F(SerialBackendTest, TwoWireBitCostsTwoLineWritesAndTwoReadsAndNothingElse) {
  sim::VirtualTi92 calc;
  auto owned = std::make_unique<sim::SimulatedTty>(calc, false);
  sim::SimulatedTty& tty = *owned;
  Use(std::move(owned), 1);
  EXPECT_EQ(tty.calls.modemSets, 1) << "the reset sets DTR and RTS once";
  EXPECT_EQ(tty.calls.lineSettings, 0) << "the data side is not the two-wire cable's";
  tty.calls = {};
  const uint8_t ack[4] = {0x89, 0x56, 0, 0};  // needs no answer
  link.PutBlock(4, ack);
  EXPECT_EQ(tty.calls.modemSets, 4 * 8 * 2);
  EXPECT_EQ(tty.calls.modemGets, 1 + 4 * 8 * 2);
  tty.calls = {};
  for (uint8_t byte : Bytes{0x89, 0x92, 0x00, 0x00}) link.PutByte(byte);
  ASSERT_EQ(calc.packetsFromPc(), (std::vector<Bytes>{{0x89, 0x56, 0, 0}, {0x89, 0x92, 0, 0}}));
  EXPECT_EQ(tty.calls.modemSets, 4 * 8 * 2);
  EXPECT_EQ(tty.calls.modemGets, 4 * (1 + 8 * 2));
  EXPECT_EQ(tty.calls.lineSettings + tty.calls.reads + tty.calls.writes, 0);
  const auto [id, command, length] = tilink::ReadPacketHeader(link);
  EXPECT_EQ(command, 0x56) << "the calculator's answer came back over the same lines";
}

TEST_F(SerialBackendTest, GraphLinkResetAsksFor9600Baud8N1) {
  sim::VirtualTi92 calc;
  auto owned = std::make_unique<sim::SimulatedTty>(calc, true);
  sim::SimulatedTty& tty = *owned;
  Use(std::move(owned), 6);
  EXPECT_EQ(tty.baud, 9600);
  EXPECT_EQ(tty.dataBits, 8);
  EXPECT_EQ(tty.parity, 'N');
  EXPECT_EQ(tty.stopBits, 1);
  EXPECT_EQ(tty.calls.lineSettings, 1) << "applied once, when the latch closed";
  tilink::SendPacketHeader(link, 0x09, 0x68, 0);
  const auto [id, command, length] = tilink::ReadPacketHeader(link, {0, 0, 7});
  EXPECT_EQ(Bytes({id, command}), (Bytes{0x89, 0x56}));
  EXPECT_EQ(length, 0);
}

// A send that goes byte by byte costs the tty one write when the PC next
// reads, and a header one write of its own: nothing waits after a
// transfer's last packet.
TEST_F(SerialBackendTest, GraphLinkGathersSingleBytesIntoOneWrite) {
  sim::VirtualTi92 calc;
  sim::SimulatedTty& tty = GraphLinkTo(calc);
  const Bytes data = {0x89, 0x15, 0x03, 0x00, 'a', 'b', 'c', 0x26, 0x01};
  for (uint8_t byte : data) link.PutByte(byte);
  EXPECT_EQ(tty.calls.writes, 0) << "held until the PC reads";
  EXPECT_TRUE(calc.packetsFromPc().empty());
  tilink::ReadPacketHeader(link);
  EXPECT_EQ(tty.calls.writes, 1);
  ASSERT_EQ(calc.packetsFromPc().size(), 1u);
  EXPECT_EQ(calc.packetsFromPc()[0], data);
  tty.calls = {};
  tilink::SendPacketHeader(link, 0x89, 0x92, 0);
  EXPECT_EQ(tty.calls.writes, 1);
  EXPECT_EQ(calc.packetsFromPc().back(), (Bytes{0x89, 0x92, 0x00, 0x00}));
}

TEST_F(SerialBackendTest, GraphLinkSendsWhatItHoldsOnceItHoldsFourKilobytes) {
  sim::VirtualTi92 calc;
  sim::SimulatedTty& tty = GraphLinkTo(calc);
  for (int i = 0; i < 3 * 4096 + 10; ++i) link.PutByte(0x5A);
  EXPECT_EQ(tty.calls.writes, 3);
  EXPECT_FALSE(link.stopped());
}

// A pseudo-terminal pair: the program's end is the serial device, the test
// holds the other end as the cable.
class PtyTest : public SerialBackendTest {
 protected:
  PtyTest() {
    char name[256];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
    path = name;
  }
  ~PtyTest() override {
    backend.reset();
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  void Open(uint8_t port) {
    auto tty = platform::PosixTty::Open(path);
    ASSERT_TRUE(tty) << path << ": " << std::strerror(errno);
    Use(std::move(tty), port);
  }
  Bytes ReadCable(size_t count) {
    Bytes bytes;
    while (bytes.size() < count) {
      pollfd fd{master, POLLIN, 0};
      if (poll(&fd, 1, 5000) != 1) break;
      uint8_t buffer[64];
      const ssize_t got = read(master, buffer, std::min(sizeof buffer, count - bytes.size()));
      if (got <= 0) break;
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
  }
  void WriteCable(const Bytes& bytes) {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  int master = -1, slave = -1;
  std::string path;
};

TEST_F(PtyTest, GraphLinkResetSetsTheLineAndBytesCrossBothWays) {
  ASSERT_FALSE(path.empty());
  Open(6);
  termios settings{};
  ASSERT_EQ(tcgetattr(slave, &settings), 0);
  EXPECT_EQ(cfgetospeed(&settings), B9600);
  EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | HUPCL | CRTSCTS), 0u);
  EXPECT_EQ(settings.c_lflag & (ICANON | ECHO), 0u) << "raw";

  const Bytes ack = {0x89, 0x56, 0x00, 0x00};
  link.PutBlock(4, ack.data());
  EXPECT_EQ(ReadCable(4), ack);

  WriteCable({0x89, 0x06, 0x02, 0x01});
  const auto [id, command, length] = tilink::ReadPacketHeader(link);
  EXPECT_FALSE(link.stopped());
  EXPECT_EQ(Bytes({id, command}), (Bytes{0x89, 0x06}));
  EXPECT_EQ(length, 258);
}

// A real tty, with the reads and writes asked of it counted.
class CountingTty : public platform::TtyDevice {
 public:
  explicit CountingTty(std::unique_ptr<platform::TtyDevice> tty) : tty_(std::move(tty)) {}
  platform::SystemError SetModemLines(bool dtr, bool rts) override { return tty_->SetModemLines(dtr, rts); }
  platform::SystemError ModemStatus(int& bits) override { return tty_->ModemStatus(bits); }
  platform::SystemError SetLineSettings(int baud, int bits, char parity, int stops) override {
    return tty_->SetLineSettings(baud, bits, parity, stops);
  }
  platform::SystemError Read(uint8_t* buffer, size_t size, size_t& moved) override {
    ++reads;
    return tty_->Read(buffer, size, moved);
  }
  platform::SystemError Write(const uint8_t* bytes, size_t size, size_t& moved) override {
    ++writes;
    return tty_->Write(bytes, size, moved);
  }
  int fd() const override { return tty_->fd(); }
  std::string path() const override { return tty_->path(); }
  long reads = 0, writes = 0;

 private:
  std::unique_ptr<platform::TtyDevice> tty_;
};

// More than the kernel holds at once: the block fills it, waits for room
// in poll() and goes on where it stopped.
TEST_F(PtyTest, AGraphLinkBlockGoesOutInFewWritesWhateverTheKernelHolds) {
  ASSERT_FALSE(path.empty());
  auto tty = platform::PosixTty::Open(path);
  ASSERT_TRUE(tty);
  auto owned = std::make_unique<CountingTty>(std::move(tty));
  CountingTty& counted = *owned;
  Use(std::move(owned), 6);
  Bytes block(60000);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7 + i / 251);
  Bytes got;
  std::thread reader([&] {
    uint8_t buffer[4096];
    while (got.size() < block.size()) {
      pollfd fd{master, POLLIN, 0};
      if (poll(&fd, 1, 5000) != 1) break;
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      got.insert(got.end(), buffer, buffer + n);
    }
  });
  counted.reads = counted.writes = 0;
  link.PutBlock(static_cast<uint16_t>(block.size()), block.data());
  reader.join();
  EXPECT_FALSE(link.stopped());
  EXPECT_EQ(got, block);
  EXPECT_LT(counted.reads + counted.writes, static_cast<long>(block.size() / 256));
}

TEST_F(PtyTest, GraphLinkResetDrainsWhatWasWaiting) {
  ASSERT_FALSE(path.empty());
  auto tty = platform::PosixTty::Open(path);
  ASSERT_TRUE(tty);
  WriteCable({1, 2, 3});
  pollfd fd{tty->fd(), POLLIN, 0};
  ASSERT_EQ(poll(&fd, 1, 5000), 1);
  Use(std::move(tty), 6);
  EXPECT_EQ(terminal.totalDelayMs(), 3) << "three bytes thrown away, 1 ms apart";
  WriteCable({0x42});
  EXPECT_EQ(link.GetByte(), 0x42);
}

TEST_F(SerialBackendTest, AWaitWakesForTtyDataOnlyWhileDataIsAwaited) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  Use(std::make_unique<FailingTty>("", 0, fds[0]), 1);
  link.ReadLines();  // the two-wire cable reads the modem lines only
  EXPECT_NE(backend->pollTarget().fd, fds[0]);  // (at most the line watcher's)
  link.port.number = 6;
  link.Reset();
  uint8_t byte = 0;
  backend->Read(&byte, 1);  // the Graph Link waits for data
  EXPECT_EQ(backend->pollTarget().fd, fds[0]);
  EXPECT_TRUE(backend->pollTarget().events & POLLIN);
  backend.reset();
  close(fds[0]);
  close(fds[1]);
}

// Each failing call is said with its device and reason, and the port then
// behaves as one with nothing attached: lines released, no data, nothing
// read as "both lines low" or "no data yet".
TEST_F(SerialBackendTest, AFailingTtyCallIsSaidOnceAndThePortFallsSilent) {
  const std::string elsewhere = "choose another port (Util); any key stops";
  const std::string plugBack = "plug the cable back in; any key stops";
  struct Case {
    const char* call;
    int error;
    uint8_t port;
    platform::DeviceProblem said;
  };
  const Case cases[] = {
      {"TIOCMGET", ENOTTY, 1,
       {"/dev/ttyFAKE", "its modem lines cannot be read (Inappropriate ioctl for device)",
        elsewhere}},
      {"TIOCMSET", EIO, 1, {"/dev/ttyFAKE", "has gone away (Input/output error)", plugBack}},
      {"TIOCMSET", ENOTTY, 6, {}},  // no modem lines: the Graph Link does not need them
      {"tcsetattr", EINVAL, 6,
       {"/dev/ttyFAKE", "its line settings cannot be set (Invalid argument)", elsewhere}},
      {"read", EIO, 6, {"/dev/ttyFAKE", "has gone away (Input/output error)", plugBack}},
      {"write", ENXIO, 6,
       {"/dev/ttyFAKE", "has gone away (No such device or address)", plugBack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    problems.clear();
    link.ClearStop();
    Use(std::make_unique<FailingTty>(c.call, c.error), c.port);
    if (c.port == 1) {
      EXPECT_EQ(link.ReadLines(), 3) << "released, as with nothing attached";
    } else {
      link.PutByte(0x55);
      terminal.PushAfterPolls(3, platform::InputEvent::Char('x'));
      link.GetByte();
      EXPECT_TRUE(link.stopped()) << "only the key ends the wait";
      console.ReadKeyCode();
    }
    if (c.said.device.empty()) {
      EXPECT_EQ(Said().size(), 0u);
      continue;
    }
    EXPECT_EQ(Said(), std::vector<platform::DeviceProblem>{c.said});
    EXPECT_EQ(Row(25), std::string(80, ' ')) << "the link draws nothing itself";
    terminal.PushAfterPolls(3, platform::InputEvent::Char('y'));
    link.GetByte();
    console.ReadKeyCode();
    EXPECT_EQ(Said().size(), 1u) << "said once";
  }
}

TEST_F(SerialBackendTest, ADeviceThatCannotBeOpenedIsSaidOnceAndTriedAgainAtEachReset) {
  sim::VirtualTi92 calc;
  int opens = 0;
  const platform::DeviceProblem missing{"/dev/ttyUSB0", "No such file or directory",
                                        "plug the cable in"};
  backend = std::make_unique<platform::SerialPortBackend>(
      0, [&](platform::DeviceProblem& problem) -> std::unique_ptr<platform::TtyDevice> {
        if (++opens < 3) {
          problem = missing;
          return nullptr;
        }
        return std::make_unique<sim::SimulatedTty>(calc, true);
      });
  platform::RouteSerialPort(0, backend.get());
  link.port.number = 6;
  for (int reset = 1; reset <= 2; ++reset) {
    link.Reset();
    terminal.PushAfterPolls(3, platform::InputEvent::Char('x'));
    link.GetByte();
    console.ReadKeyCode();
    EXPECT_EQ(opens, reset) << "one opening per reset, not one per access";
    EXPECT_EQ(Said(), std::vector<platform::DeviceProblem>{missing}) << "said once";
  }
  link.ClearStop();
  link.Reset();  // plugged in meanwhile
  tilink::SendPacketHeader(link, 0x09, 0x68, 0);
  const auto [id, command, length] = tilink::ReadPacketHeader(link);
  EXPECT_EQ(command, 0x56) << "the calculator answers without a restart";
  EXPECT_EQ(opens, 3);
}

// A problem found at a reset that no wait showed belongs to that moment:
// after a reset for another port it is not shown, and the port's next
// reset says it again.
TEST_F(SerialBackendTest, AProblemNoWaitShowedIsDroppedAtTheNextResetAndSaidAgainLater) {
  sim::VirtualTi92 calc;
  const platform::DeviceProblem missing{"/dev/ttyUSB0", "No such file or directory", "plug it in"};
  backend = std::make_unique<platform::SerialPortBackend>(
      0, [&](platform::DeviceProblem& problem) -> std::unique_ptr<platform::TtyDevice> {
        problem = missing;
        return nullptr;
      });
  platform::SerialPortBackend com2(1, [&](platform::DeviceProblem&) {
    return std::make_unique<sim::SimulatedTty>(calc, true);
  });
  platform::RouteSerialPort(0, backend.get());
  platform::RouteSerialPort(1, &com2);
  link.port.number = 6;
  link.Reset();  // COM1 fails; the user leaves the menu, nothing waits
  link.port.number = 7;
  link.Reset();
  terminal.PushAfterPolls(3, platform::InputEvent::Char('x'));
  link.GetByte();
  console.ReadKeyCode();
  EXPECT_TRUE(Said().empty()) << "COM1's problem is not COM2's";
  link.port.number = 6;
  link.Reset();
  terminal.PushAfterPolls(3, platform::InputEvent::Char('y'));
  link.GetByte();
  console.ReadKeyCode();
  EXPECT_EQ(Said(), std::vector<platform::DeviceProblem>{missing});
}

TEST_F(PtyTest, AHungUpTtyIsSaidWithItsPathAndNoLongerSleptOn) {
  ASSERT_FALSE(path.empty());
  Open(6);
  close(master);
  master = -1;
  terminal.PushAfterPolls(5, platform::InputEvent::Char('x'));
  link.GetByte();
  EXPECT_TRUE(link.stopped());
  const platform::DeviceProblem gone{path, "has gone away (Input/output error)",
                                     "plug the cable back in; any key stops"};
  EXPECT_EQ(Said(), std::vector<platform::DeviceProblem>{gone});
  EXPECT_EQ(backend->pollTarget().fd, -1) << "a hung-up tty would wake every sleep at once";
}

TEST_F(PtyTest, AHangUpSeenOnlyByTheSleepCountsToo) {
  ASSERT_FALSE(path.empty());
  Open(6);
  uint8_t byte = 0;
  backend->Read(&byte, 1);  // waiting for data: the tty is slept on
  backend->DeviceEvents(POLLHUP);
  EXPECT_EQ(Said().size(), 1u);
  EXPECT_EQ(backend->pollTarget().fd, -1);
}

TEST(SerialDevicesTest, ComPortsFollowTheFixedDeviceOrder) {
  namespace fs = std::filesystem;
  const testing_support::TempDirectory temp(testing_support::TempDirectory::Use::kAside);
  const fs::path& root = temp.path();
  fs::create_directories(root / "dev");
  for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyUSB10", "ttyUSB2", "ttyACM0",
                           "ttyUSBx", "ttyS12"}) {
    std::ofstream(root / "dev" / name);
  }
  auto type = [&](const char* name, const char* value) {
    fs::create_directories(root / "sys" / name);
    std::ofstream(root / "sys" / name / "type") << value << "\n";
  };
  type("ttyS0", "4");
  type("ttyS1", "0");  // the kernel found no UART there
  const std::string dev = (root / "dev").string();
  EXPECT_EQ(platform::FindSerialDevices(dev, (root / "sys").string()),
            (std::vector<std::string>{dev + "/ttyS0", dev + "/ttyS2", dev + "/ttyUSB2",
                                      dev + "/ttyUSB10", dev + "/ttyACM0"}));
}

TEST(DeviceProblemTest, NamesTheDeviceTheReasonAndTheFix) {
  struct Case {
    int error;
    std::string reason, fix;
  };
  const Case cases[] = {
      {EACCES, "Permission denied", "add yourself to the dialout group and log in again"},
      {ENOENT, "No such file or directory", "plug the cable in or choose another port (Util)"},
      {EBUSY, "Device or resource busy", "another program is using it"},
      {ENOTTY, "Inappropriate ioctl for device", "not a serial port: choose another port (Util)"},
      {EIO, "Input/output error", "choose another port (Util)"}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::OpenProblem("/nowhere/ttyS9", c.error, "dialout"),
              (platform::DeviceProblem{"/nowhere/ttyS9", c.reason, c.fix + "; any key stops"}));
  }
  EXPECT_EQ(platform::NoSerialDeviceProblem(2, {"/dev/ttyS0", "/dev/ttyUSB0"}),
            (platform::DeviceProblem{
                "COM3", "no serial device",
                "use another port: COM1=/dev/ttyS0 COM2=/dev/ttyUSB0; any key stops"}));
  EXPECT_EQ(platform::NoSerialDeviceProblem(0, {}).fix,
            "plug in a USB serial adapter; any key stops");
  EXPECT_EQ(platform::SerialDeviceOf(1, {"/dev/ttyS0", "/dev/ttyUSB0"}), "/dev/ttyUSB0");
  EXPECT_EQ(platform::SerialDeviceOf(2, {"/dev/ttyS0", "/dev/ttyUSB0"}), "none");
}

}  // namespace

// Device problems on the screen: the box, and a cable that hangs up in the
// middle of a receive.
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "console/console.h"
#include "console/ncurses_terminal.h"
#include "devices/ports.h"
#include "support/pty_pair.h"
#include "devices/serial_port.h"
#include "shell/config.h"
#include "shell/device_problem_box.h"
#include "shell/main_loop.h"
#include "support/console_fixture.h"
#include "support/key_link.h"
#include "support/temp_directory.h"
#include "tilink/link.h"
#include "screens/receives.h"

namespace {

using platform::DeviceProblem;

class DeviceProblemBoxTest : public testing_support::ConsoleTest {};

TEST_F(DeviceProblemBoxTest, ShowsDeviceReasonAndFixWholeAndLeavesTheOutputWhereItWas) {
  console.SetWindow(3, 20, 40, 22);
  console.SetTextColor(2);
  console.MoveCursor(5, 2);
  shell::ShowDeviceProblem({"/dev/ttyUSB0", "has gone away (Input/output error)",
                            "plug the cable back in; any key stops"});
  auto inside = [](const std::string& text) { return " " + text + std::string(67 - text.size(), ' '); };
  EXPECT_EQ(Row(8, 6, 73), inside("/dev/ttyUSB0"));
  EXPECT_EQ(Row(9, 6, 73), inside("has gone away (Input/output error)"));
  EXPECT_EQ(Row(10, 6, 73), inside("plug the cable back in; any key stops"));
  EXPECT_EQ(AttrAt(7, 8), 0x4E) << "the device in yellow on red";
  EXPECT_EQ(AttrAt(7, 9), 0x4F);
  EXPECT_EQ(CharAt(5, 7), 0xC9);
  EXPECT_EQ(CharAt(5, 11), 0xC8) << "the frame closes below the last line";
  console.WriteText("on");
  EXPECT_EQ(Row(21, 7, 8), "on") << "the transfer's output goes on in its own window";
  EXPECT_EQ(AttrAt(7, 21), 0x02);
  EXPECT_GE(terminal.presentCount(), 1) << "shown at once, not at the next key";
}

TEST(DeviceProblemLinesTest, EachPartOnRowsOfItsOwnCutAtBlanks) {
  const DeviceProblem problem{
      "COM3", "no serial device",
      "use another port: COM1=/dev/ttyS0 COM2=/dev/ttyUSB0 COM3=/dev/ttyUSB1 "
      "COM4=/dev/ttyACM0; any key stops"};
  EXPECT_EQ(shell::DeviceProblemLines(problem),
            (std::vector<std::string>{
                "COM3", "no serial device",
                "use another port: COM1=/dev/ttyS0 COM2=/dev/ttyUSB0",
                "COM3=/dev/ttyUSB1 COM4=/dev/ttyACM0; any key stops"}));
  EXPECT_EQ(shell::DeviceProblemLines({std::string(70, 'x'), "", ""}),
            (std::vector<std::string>{std::string(66, 'x'), "xxxx"}));
}

// CPU time this thread has used.
std::chrono::microseconds ThreadCpu() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// The cable is a pseudo-terminal whose far end closes once the receive has
// begun; the keyboard is a real terminal, so the wait can sleep on it.
TEST(HungUpCableTest, AReceiveSaysSoAndSleepsUntilAKey) {
  testing_support::TempDirectory directory;
  testing_support::PtyPair keyboard;
  int cableFar = -1, cableNear = -1;
  char cablePath[256];
  ASSERT_EQ(openpty(&cableFar, &cableNear, cablePath, nullptr, nullptr), 0);
  platform::NcursesTerminal terminal(keyboard.slave, keyboard.slave, "xterm-256color");
  platform::Console console(terminal);
  platform::PortRoutes routes;  // the test's own, with the handler below
  testing_support::KeyLink link;
  shell::ShowDeviceProblemsInBoxes();
  const std::string path = cablePath;
  platform::SerialPortBackend backend(
      0, [&path](DeviceProblem&) { return platform::PosixTty::Open(path); });
  platform::RouteSerialPort(0, &backend);
  link.port = {6, "", true};
  link.Reset();
  close(cableFar);

  std::atomic<bool> done{false};
  std::thread user([&] {  // reads the screen's bytes, and presses a key after 3 s
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
      keyboard.ReadAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    keyboard.Type("x");
    while (!done) {
      keyboard.ReadAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const auto before = ThreadCpu();
  screens::ReceiveToIndividualFiles(link);
  const auto used = ThreadCpu() - before;
  done = true;
  user.join();

  EXPECT_TRUE(link.stopped());
  EXPECT_LT(used, std::chrono::milliseconds(30)) << "under 1% of a core over 3 s";
  const platform::Screen& screen = console.screen();
  EXPECT_EQ(screen.RowText(7).substr(6, path.size()), path);
  EXPECT_EQ(screen.RowText(8).substr(6, 34), "has gone away (Input/output error)");
  EXPECT_EQ(screen.RowText(9).substr(6, 37), "plug the cable back in; any key stops");
  close(cableNear);
}

}  // namespace

namespace {

// quill.cfg may hold any port number; one that means no cable is named at
// the first transfer's first wait, once, and the transfer waits for a key.
class ConfiguredPortTest : public testing_support::ConsoleTest {
 protected:
  ConfiguredPortTest() {
    link.port = {1, "", false};
    shell::SayIfNoCableChosen(link);  // a valid port: nothing to say since
    // The bottom row as the message left it, while the link waits.
    platform::SetDeviceProblemHandler([this](const DeviceProblem& problem) {
      shell::ShowDeviceProblem(problem);
      shown.push_back(Row(25));
      attr = AttrAt(1, 25);
    });
  }
  // Recv, individual files, stopped by a key once the link waits.
  void Receive() {
    terminal.Push(platform::InputEvent::Key(0x1C0D));  // Enter on the first item
    terminal.PushAfterPolls(3, platform::InputEvent::Char('x'));
    shell::DispatchCommand(link, 'r');
    EXPECT_TRUE(link.stopped());
    console.ReadKeyCode();
  }

  platform::PortRoutes routes;  // the test's own: no routes, its own handler
  testing_support::KeyLink link;
  std::vector<std::string> shown;
  uint8_t attr = 0;
};

TEST_F(ConfiguredPortTest, APortThatMeansNoCableIsNamedOnceOnTheBottomRow) {
  for (uint8_t port : {uint8_t{0}, uint8_t{12}, uint8_t{255}}) {
    SCOPED_TRACE(port);
    shown.clear();
    link.port.number = port;
    Receive();
    const std::string line = "quill.cfg chooses port " + std::to_string(port) + ": choose a port in Util";
    EXPECT_EQ(shown, std::vector<std::string>{line + std::string(80 - line.size(), ' ')});
    EXPECT_EQ(attr, 0x4F);
    Receive();
    EXPECT_EQ(shown.size(), 1u) << "named once";
  }
}

TEST_F(ConfiguredPortTest, AValidPortIsNotNamed) {
  for (uint8_t port : {uint8_t{1}, uint8_t{5}, uint8_t{9}}) {
    link.port.number = port;
    Receive();
    EXPECT_TRUE(shown.empty()) << int(port);
  }
}

}  // namespace

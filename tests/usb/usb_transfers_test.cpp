// Every send kind, both receives and the calculator functions over the emulated USB cable, each
// compared byte for byte with the same transfer over the Graph Link: the
// packets both ways, what the calculator stores, the files written and the
// screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "screens/sends.h"
#include "kit/status_row.h"
#include "platform/byte_file.h"
#include "console/console.h"
#include "console/headless_terminal.h"
#include "sim/variable_file.h"
#include "support/console_fixture.h"
#include "support/files.h"
#include "support/sim_fixture.h"
#include "support/temp_directory.h"
#include "console/keys.h"
#include "selector/calculator_list.h"
#include "ti92/backup_file.h"
#include "screens/backup_screens.h"
#include "transfer/group_file_image.h"
#include "screens/screen_capture.h"
#include "screens/text_sends.h"
#include "transfer/receive_grouped.h"
#include "screens/receives.h"
#include "support/usb_sim_link.h"

namespace {

using Bytes = std::vector<uint8_t>;
using sim::Variable;

Bytes Counting(size_t count) {
  Bytes bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  return bytes;
}

const Variable kProgram{"main", "prog1", 0x12, Counting(300)};
const Variable kText{"work", "note", 0x0B, {0x00, 0x04, 0x00, 0x01, 0x20, 'h', 'i', 0x00, 0xE0}};
const Variable kBig{"main", "big", 0x0C, Counting(5000)};

// What one transfer left behind.
struct Outcome {
  std::vector<Bytes> fromPc, toPc;
  std::vector<Variable> memory;
  std::map<std::string, Bytes> files;
  std::vector<std::string> screen;
  bool aborted = false;
};

struct Transfer {
  const char* name;
  std::function<void(sim::VirtualTi92&)> prepare;  // files to send, variables to receive
  std::function<void(tilink::Link&, platform::HeadlessTerminal&)> run;
};

// Test names and messages show the transfer by its name.
void PrintTo(const Transfer& transfer, std::ostream* out) { *out << transfer.name; }

void SendFile(tilink::Link& link, const std::string& name, void (*send)(tilink::Link&, platform::ByteFile&)) {
  platform::ByteFile file;
  file.OpenExisting(name);
  send(link, file);
}

std::map<std::string, Bytes> FilesHere() {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    files[entry.path().filename().string()] = testing_support::ReadBytes(entry.path().string());
  }
  return files;
}

// A grouped file as a receive over the Graph Link records it; made once,
// before any transfer of the tests has a link of its own.
Bytes RecordedGroupedFile();

const Transfer kTransfers[] = {
    {"TextFile",
     [](sim::VirtualTi92&) { testing_support::WriteFile("in.txt", "Hello\r\nworld\r\n"); },
     [](tilink::Link& link, platform::HeadlessTerminal& keys) {
       keys.PushText("note\r");
       SendFile(link, "in.txt", screens::SendTextFile);
     }},
    {"GroupFile",
     [](sim::VirtualTi92&) {
       testing_support::WriteBytes(
           "g.92G", testing_support::GroupFileImage({{"a", 0x00, {1, 2}}, {"b", 0x12, {3, 4, 5}}}));
     },
     [](tilink::Link& link, platform::HeadlessTerminal&) { SendFile(link, "g.92G", screens::SendGroupFile); }},
    {"VariableFile",
     [](sim::VirtualTi92&) { testing_support::WriteBytes("v.92P", sim::EncodeVariableFile(kBig)); },
     [](tilink::Link& link, platform::HeadlessTerminal&) { SendFile(link, "v.92P", screens::SendVariableFile); }},
    {"AtVariableFile",
     [](sim::VirtualTi92&) {
       // Header, then one record (type, name, a byte, big-endian size,
       // contents) and the trailer that ends the file.
       const Bytes record = {0x0B, 1, 't', 0xCC, 0x00, 0x03, 'a', 'b', 'c', 0x01, 0x02, 0x03, 0x01};
       Bytes at(58 + record.size(), 0x40);
       std::copy(record.begin(), record.end(), at.begin() + 58);
       testing_support::WriteBytes("a.92@", at);
     },
     [](tilink::Link& link, platform::HeadlessTerminal&) { SendFile(link, "a.92@", screens::SendAtVariableFile); }},
    {"GroupedFile",
     [](sim::VirtualTi92&) { testing_support::WriteBytes("r.92_", RecordedGroupedFile()); },
     [](tilink::Link& link, platform::HeadlessTerminal&) { SendFile(link, "r.92_", screens::SendGroupedFile); }},
    {"Hp48Text",
     [](sim::VirtualTi92&) { testing_support::WriteFile("in.48", "%%HP: T(3)A(R)F(.);\r\n\"x\\->y\"\r\n"); },
     [](tilink::Link& link, platform::HeadlessTerminal& keys) {
       keys.PushText("hp\r");
       SendFile(link, "in.48", screens::SendHp48TextFile);
     }},
    {"ReceiveIndividual", [](sim::VirtualTi92& calc) { calc.QueueSend({kProgram, kText, kBig}); },
     [](tilink::Link& link, platform::HeadlessTerminal&) { screens::ReceiveToIndividualFiles(link); }},
    {"ReceiveGrouped", [](sim::VirtualTi92& calc) { calc.QueueSend({kProgram, kText}); },
     [](tilink::Link& link, platform::HeadlessTerminal& keys) {
       keys.PushText("grp\r");
       screens::ReceiveToGroupedFile(link);
     }},
    // What the PC asks for by itself; a space takes each final line away.
    {"ReceiveBackup", [](sim::VirtualTi92& calc) { calc.SetBackupImage("1.11", Counting(2500)); },
     [](tilink::Link& link, platform::HeadlessTerminal& keys) {
       keys.PushText("mem\r ");
       screens::ReceiveBackupToFile(link);
     }},
    {"SendBackup",
     [](sim::VirtualTi92&) { testing_support::WriteBytes("m.92B", ti92::BuildBackupFile({"1.11", Counting(2500)})); },
     [](tilink::Link& link, platform::HeadlessTerminal& keys) {
       keys.PushText("y ");
       SendFile(link, "m.92B", screens::SendBackupFile);
     }},
    {"ScreenCapture", [](sim::VirtualTi92&) {},
     [](tilink::Link& link, platform::HeadlessTerminal& keys) {
       keys.PushText(" ");
       screens::CaptureScreenToPng(link);
     }},
    {"VariableList", [](sim::VirtualTi92& calc) { calc.memory() = {kProgram, kText}; },
     [](tilink::Link& link, platform::HeadlessTerminal& keys) {
       keys.Push(platform::InputEvent::Key(platform::MakeKeyCode(platform::scan::kDown, 0)));
       keys.PushText("\r\x1b");
       selector::BrowseCalculatorVariables(link);
     }},
};

// One transfer in a directory, on a console and a calculator of its own.
template <typename Link>
Outcome RunOn(const Transfer& transfer) {
  testing_support::TempDirectory dir;
  testing_support::InstalledConsole screen;
  platform::HeadlessTerminal& terminal = screen.terminal;
  platform::Console& console = screen.console;
  // The two cables differ in speed, so the final lines would differ in it.
  kit::SetStatusClock([] { return std::chrono::steady_clock::time_point{}; });
  Outcome outcome;
  {
    Link sim(terminal);
    transfer.prepare(sim.calc);
    transfer.run(sim.link, terminal);
    outcome.fromPc = sim.calc.packetsFromPc();
    outcome.toPc = sim.calc.packetsToPc();
    outcome.memory = sim.calc.memory();
    outcome.aborted = sim.link.stopped();
  }
  outcome.files = FilesHere();
  for (int row = 0; row < console.screen().height(); ++row) outcome.screen.push_back(console.screen().RowText(row));
  return outcome;
}

struct GraphLink : testing_support::SimLink {
  explicit GraphLink(platform::HeadlessTerminal& terminal) : SimLink(6, terminal) {}
};

Bytes RecordedGroupedFile() {
  static const Bytes recorded = [] {
    testing_support::TempDirectory dir;
    testing_support::InstalledConsole screen;
    {
      GraphLink sim(screen.terminal);
      sim.calc.QueueSend({kProgram, kText});
      screen.terminal.PushText("rec\r");
      screens::ReceiveToGroupedFile(sim.link);
    }
    return testing_support::ReadBytes("rec.92_");
  }();
  return recorded;
}

class UsbTransferTest : public ::testing::TestWithParam<Transfer> {
 protected:
  void SetUp() override {
    if (!testing_support::UsbTestbed::InMockEnvironment()) GTEST_SKIP() << "needs umockdev-wrapper";
    RecordedGroupedFile();
  }
};

TEST_P(UsbTransferTest, SameBytesAsOverTheGraphLink) {
  const Outcome graphLink = RunOn<GraphLink>(GetParam());
  const Outcome usb = RunOn<testing_support::UsbSimLink>(GetParam());
  ASSERT_FALSE(graphLink.fromPc.empty()) << "the transfer did something";
  EXPECT_EQ(usb.fromPc, graphLink.fromPc);
  EXPECT_EQ(usb.toPc, graphLink.toPc);
  EXPECT_EQ(usb.memory, graphLink.memory);
  EXPECT_EQ(usb.files, graphLink.files);
  EXPECT_EQ(usb.screen, graphLink.screen);
  EXPECT_EQ(usb.aborted, graphLink.aborted);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UsbTransferTest, ::testing::ValuesIn(kTransfers),
                         [](const ::testing::TestParamInfo<Transfer>& param) { return std::string(param.param.name); });

}  // namespace

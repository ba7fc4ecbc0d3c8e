// What each request the PC makes of the calculator tells its report, with no
// console installed at all: the virtual calculator on the cable of the
// test's parameter, a recorder as the report. The counts are kept aside
// (how many, and the last).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "support/recording_report.h"
#include "support/sim_fixture.h"
#include "support/temp_directory.h"
#include "ti92/flash_file.h"
#include "ti92/models.h"
#include "tilink/port_label.h"
#include "transfer/calculator_requests.h"
#include "transfer/family_requests.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Events = std::vector<std::string>;
using ti92::Model;
using Block = sim::VirtualTi92::DamagedBlock;

const sim::Variable kProgram{"main", "prog1", 0x12, {1, 2, 3, 4, 5}};
const sim::Variable kText{"work", "note", 0x0B, {0, 1, 'h', 'i', 0}};

struct Case {
  const char* what;
  Model model;
  std::function<void(sim::VirtualTi92&)> calculator;  // what it holds and how it answers
  std::function<bool(tilink::Link&, transfer::TransferReport&)> request;
  bool result;
  Events events;  // after the wait on the port
  std::string lastCount;
};

// The TI-92's id, 0x89, or the TI-89's, 0x98, from the ACK.
bool Ready(tilink::Link& link, transfer::TransferReport& report) {
  const std::optional<uint8_t> id = transfer::CalculatorAnswers(link, report);
  return id && *id == ti92::FactsOf(link.calculator).calculatorId;
}

bool Backup(tilink::Link& link, transfer::TransferReport& report) {
  transfer::Backup backup;
  return transfer::ReceiveBackup(link, backup, report).whole;
}

bool Restore(tilink::Link& link, transfer::TransferReport& report) {
  return transfer::SendBackup(link, {"1.11", Bytes(2500, 0x5A)}, report);
}

bool Screen(tilink::Link& link, transfer::TransferReport& report) {
  Bytes pixels;
  bool checksumOk = true;
  return transfer::CaptureScreen(link, pixels, checksumOk, report);
}

bool List(tilink::Link& link, transfer::TransferReport& report) {
  std::vector<transfer::CalculatorEntry> entries;
  return transfer::ReadVariableList(link, entries, report);
}

std::function<bool(tilink::Link&, transfer::TransferReport&)> Get(std::string name) {
  return [name](tilink::Link& link, transfer::TransferReport& report) {
    transfer::FetchedVariable fetched;
    return transfer::GetVariable(link, 0x0B, name, fetched, report);
  };
}

bool GroupBackup(tilink::Link& link, transfer::TransferReport& report) {
  std::vector<transfer::GroupMember> members;
  return transfer::ReceiveAllVariables(link, members, report);
}

const ti92::FlashFile kApp{"geo", ti92::DeviceTypeOf(Model::kTi89), ti92::kFlashAppType, Bytes(70000, 3)};

bool Flash(tilink::Link& link, transfer::TransferReport& report) { return transfer::SendFlashApp(link, kApp, report); }

void Holds(sim::VirtualTi92& calc) { calc.memory() = {kProgram, kText}; }

const Case kCases[] = {
    {"ready", Model::kTi92, Holds, Ready, true, {"ended done"}, ""},
    {"ready, a TI-89", Model::kTi89, Holds, Ready, true, {"ended done"}, ""},
    {"backup", Model::kTi92, [](sim::VirtualTi92& c) { c.SetBackupImage("1.11", Bytes(2500, 0x5A)); }, Backup, true,
     {"started backup 0", "arrived", "ended done"}, "Receiving backup 2500/0 blocks 3"},
    {"damaged backup", Model::kTi92,
     [](sim::VirtualTi92& c) { c.SetDamagedBackup({{10, Bytes(10, 1), false}, {10, Bytes(10, 2), true}}); }, Backup,
     false, {"started backup 0", "damaged backup: block 2: checksum", "ended failed"}, "Receiving backup 10/0 blocks 1"},
    {"restore", Model::kTi92, [](sim::VirtualTi92& c) { c.SetBackupImage("1.11", {}); }, Restore, true,
     {"started backup 2500", "sent backup 2500", "ended done"}, "Sending backup 2500/2500 blocks 3"},
    {"screen", Model::kTi92, Holds, Screen, true, {"started screen 3840", "arrived", "ended done"}, ""},
    {"damaged screen", Model::kTi92, [](sim::VirtualTi92& c) { c.SetDamagedAnswers(true); }, Screen, true,
     {"started screen 3840", "arrived damaged", "ended done"}, ""},
    {"list", Model::kTi92, Holds, List, true, {"started variable list 0", "arrived", "ended done"},
     "Receiving variable list 72/0 blocks 4"},
    {"empty list", Model::kTi92, [](sim::VirtualTi92&) {}, List, true,
     {"started variable list 0", "arrived", "ended done"}, ""},
    {"get", Model::kTi92, Holds, Get("work\\note"), true, {"started work\\note 5", "arrived", "ended done"}, ""},
    {"damaged get", Model::kTi92,
     [](sim::VirtualTi92& c) {
       Holds(c);
       c.SetDamagedAnswers(true);
     },
     Get("work\\note"), true, {"started work\\note 5", "arrived damaged", "ended done"}, ""},
    {"get of nothing", Model::kTi92, Holds, Get("work\\none"), true, {"ended refused"}, ""},
    {"silent", Model::kTi92, [](sim::VirtualTi92& c) { c.SetSilent(true); }, Screen, false,
     {"started screen 3840", "ended stopped"}, ""},
    // The newer models: the list in two steps, the backup as every variable, a Flash application.
    {"list of a TI-89", Model::kTi89, Holds, List, true, {"started variable list 0", "arrived", "ended done"},
     "Receiving variable list 96/0 blocks 4"},
    {"backup of a TI-89", Model::kTi89, Holds, GroupBackup, true,
     {"started backup 0", "started main\\prog1 5", "arrived", "started work\\note 5", "arrived", "ended done"},
     "Receiving backup 22/0 blocks 2"},
    {"Flash to a TI-89", Model::kTi89, Holds, Flash, true, {"started geo 70000", "sent geo 70000", "ended done"},
     "Sending geo 70000/70000 blocks 2"},
};

class RequestReportTest : public ::testing::TestWithParam<int> {
 protected:
  testing_support::TempDirectory dir;
  platform::HeadlessTerminal nobody;  // no console reads it
};

TEST_P(RequestReportTest, EachRequestTellsItsReportWhatHappens) {
  ASSERT_FALSE(platform::HasConsole());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    testing_support::SimLink sim{GetParam(), nobody};  // a fresh calculator for each
    sim.link.SetTimeout(std::chrono::milliseconds(200));
    sim.calc.SetModel(c.model);
    c.calculator(sim.calc);
    sim.link.calculator = c.model;
    testing_support::RecordingReport report;
    EXPECT_EQ(c.request(sim.link, report), c.result);
    Events expected{"waiting " + tilink::PortLabel(static_cast<uint8_t>(GetParam()))};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(report.events, expected);
    EXPECT_EQ(report.lastCount, c.lastCount);
  }
}

INSTANTIATE_TEST_SUITE_P(Cables, RequestReportTest, testing_support::AllCables(), testing_support::CableName);

}  // namespace

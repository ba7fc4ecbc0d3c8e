// The text send with no console at all: a converted text goes to a virtual
// calculator of each model on each cable (the two-wire ones, the Graph
// Link, the emulated USB cable), and a recorder writes down what the send
// told.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "support/recording_report.h"
#include "devices/ports.h"
#include "sim/simulated_ports.h"
#include "sim/simulated_usb_cable.h"
#include "sim/virtual_ti92.h"
#include "support/sim_cable.h"
#include "text/text_image.h"
#include "ti92/models.h"
#include "tilink/port_label.h"
#include "transfer/send_text.h"
#include "support/text_variable_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::TextVariableOf;
using Events = std::vector<std::string>;
using ti92::Model;

// A calculator of the model on the cable of the port (10: the emulated USB
// cable); nothing stands for a user, so a wait that lasts stops at the
// link's limit.
class TextSendReportTest : public ::testing::TestWithParam<std::tuple<int, Model>> {
 protected:
  TextSendReportTest() {
    calc.SetModel(model);
    testing_support::PlugPort(ports, port);
    ports.RouteAll();
    link.SetUsbOpener([this](platform::DeviceProblem&) { return std::make_unique<sim::SimulatedUsbCable>(calc); });
    link.port.number = static_cast<uint8_t>(port);
    link.Reset();
    link.calculator = model;
    link.SetTimeout(std::chrono::milliseconds(500));
  }
  void SetUp() override { ASSERT_FALSE(platform::HasConsole()); }

  Events Send(const transfer::TextVariable& variable) {
    transfer::SendTextVariable(link, variable, report);
    return report.events;
  }
  std::string Waiting() const { return "waiting " + tilink::PortLabel(static_cast<uint8_t>(port)); }

  const int port = std::get<0>(GetParam());
  const Model model = std::get<1>(GetParam());
  const ti92::ModelFacts& facts = ti92::FactsOf(model);
  platform::PortRoutes routes;  // first, so that it outlives the ports routed in it
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports{calc};
  tilink::Link link;
  testing_support::RecordingReport report;
};

TEST_P(TextSendReportTest, TheTextArrivesWithTheIdsOfTheModel) {
  const Bytes text = {'A', 'B', 0x0D, 0x20, 'C'};
  EXPECT_EQ(Send({"abc", text, 0}), (Events{"counted 1", Waiting(), "started abc 12", "sent abc 12", "ended done"}));
  const sim::Variable* v = calc.Find("main", "abc");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->type, text::kTextType);
  EXPECT_EQ(v->contents, TextVariableOf(text));
  EXPECT_EQ(report.lastCount, "Sending abc 12/12");
  // RDY, VAR, ACK, DATA, EOT, every one with the PC's id for this model
  // (the TI-92's own for all but its RDY).
  const auto& packets = calc.packetsFromPc();
  ASSERT_EQ(packets.size(), 5u);
  EXPECT_EQ(packets[0], (Bytes{facts.pcId, 0x68, 0x00, 0x00}));
  const uint8_t id = link.ids().fromCalculator;
  EXPECT_EQ(id, model == Model::kTi92 ? 0x89 : 0x08);
  Bytes var = text::BuildHeaderImage("abc", 5);
  var[0] = id;
  EXPECT_EQ(packets[1], var);
  EXPECT_EQ(packets[2], (Bytes{id, 0x56, 0x00, 0x00}));
  EXPECT_EQ(packets[3][0], id);
  EXPECT_EQ(packets[4], (Bytes{id, 0x92, 0x00, 0x00}));
}

TEST_P(TextSendReportTest, ARefusalIsToldWithItsReasonAndNoDataGoes) {
  calc.RefuseNextVariables(1);
  EXPECT_EQ(Send({"abc", {'x'}, 0}),
            (Events{"counted 1", Waiting(), "started abc 8", "refused abc 3", "ended refused"}));
  EXPECT_EQ(calc.Find("main", "abc"), nullptr);
  EXPECT_EQ(calc.packetsFromPc().size(), 4u);  // RDY, VAR, ACK, EOT
  EXPECT_EQ(calc.timeouts(), 0);
}

TEST_P(TextSendReportTest, MissingCharactersAreAWarningBeforeTheEnd) {
  EXPECT_EQ(Send({"eur", {'?', '1'}, 2}), (Events{"counted 1", Waiting(), "started eur 9", "sent eur 9",
                                                  "warning 2 characters have no " + std::string(facts.name) +
                                                      " form; sent as ?",
                                                  "ended done"}));
}

TEST_P(TextSendReportTest, ASilentCalculatorStopsTheSendAtTheReadinessCheck) {
  calc.SetSilent(true);
  link.SetTimeout(std::chrono::milliseconds(100));
  EXPECT_EQ(Send({"abc", {'x'}, 1}), (Events{"counted 1", Waiting(), "ended stopped"}));
  EXPECT_EQ(link.cancel().reason(), platform::CancelReason::kTimeout);
  for (const Bytes& packet : calc.packetsFromPc()) EXPECT_EQ(packet[1], 0x68);
}

TEST_P(TextSendReportTest, TheLongestTextArrivesWhole) {
  const Bytes text(text::kMaxTextLength, 'z');
  Send({"big", text, 0});
  EXPECT_EQ(report.events.back(), "ended done");
  const sim::Variable* v = calc.Find("main", "big");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->contents, TextVariableOf(text));
}

std::string Name(const ::testing::TestParamInfo<std::tuple<int, Model>>& info) {
  const int port = std::get<0>(info.param);
  return (port == 10 ? std::string("Usb") : testing_support::CableNameOfPort(port)) + "_TI" +
         ti92::FactsOf(std::get<1>(info.param)).option;
}

INSTANTIATE_TEST_SUITE_P(CablesAndModels, TextSendReportTest,
                         ::testing::Combine(::testing::Values(1, 5, 6, 10),
                                            ::testing::Values(Model::kTi92, Model::kTi92Plus, Model::kVoyage200,
                                                              Model::kTi89, Model::kTi89Titanium)),
                         Name);

// A newer model takes the text into the folder its name gives.
class TextSendToAFolderTest : public TextSendReportTest {};

TEST_P(TextSendToAFolderTest, AFolderNameSendsTheTextThere) {
  Send({"work\\notes", {'h', 'i'}, 0});
  EXPECT_EQ(report.events.back(), "ended done");
  const sim::Variable* v = calc.Find("work", "notes");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->contents, TextVariableOf({'h', 'i'}));
}

INSTANTIATE_TEST_SUITE_P(CablesAndModels, TextSendToAFolderTest,
                         ::testing::Combine(::testing::Values(1, 5, 6, 10),
                                            ::testing::Values(Model::kTi92Plus, Model::kVoyage200, Model::kTi89)),
                         Name);

}  // namespace

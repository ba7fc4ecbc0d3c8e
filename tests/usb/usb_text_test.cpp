// A text over the emulated USB cable to each model of the family, through
// the real libusb code path: the model found, and the text arriving in the
// folder its name gives (the TI-92's in its current folder).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devices/ports.h"
#include "support/console_fixture.h"
#include "support/recording_report.h"
#include "support/temp_directory.h"
#include "support/text_variable_bytes.h"
#include "ti92/models.h"
#include "transfer/family_requests.h"
#include "transfer/send_text.h"
#include "support/usb_sim_link.h"

namespace {

using ti92::Model;

class UsbTextTest : public testing_support::ConsoleTest, public ::testing::WithParamInterface<Model> {
 protected:
  // The TI-92 leaves the probe's first RDY unanswered: no key meanwhile.
  static constexpr long kNoKeyDuringTheProbe = 100'000'000;

  void SetUp() override {
    if (!testing_support::UsbTestbed::InMockEnvironment()) GTEST_SKIP() << "needs umockdev-wrapper";
    usb.emplace(terminal, kNoKeyDuringTheProbe);
    usb->calc.SetModel(GetParam());
    usb->link.choice = {};  // Automatic
  }

  testing_support::TempDirectory dir;
  platform::PortRoutes routes;
  std::optional<testing_support::UsbSimLink> usb;
};

TEST_P(UsbTextTest, TheModelIsFoundAndTheTextArrivesWhole) {
  ASSERT_TRUE(transfer::ChooseModel(usb->link));
  ASSERT_EQ(usb->link.calculator, GetParam());
  const bool ti92 = GetParam() == Model::kTi92;
  std::vector<uint8_t> text(3000, 'u');
  text[1000] = 0x0D;
  text[1001] = 0x20;
  testing_support::RecordingReport report;
  transfer::SendTextVariable(usb->link, {ti92 ? "notes" : "work\\notes", text, 0}, report);
  EXPECT_EQ(report.events.back(), "ended done");
  const sim::Variable* v = usb->calc.Find(ti92 ? "main" : "work", "notes");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->contents, testing_support::TextVariableOf(text));
}

std::string ModelName(const ::testing::TestParamInfo<Model>& model) {
  return std::string("TI") + ti92::FactsOf(model.param).option;
}

INSTANTIATE_TEST_SUITE_P(Models, UsbTextTest,
                         ::testing::Values(Model::kTi92, Model::kTi92Plus, Model::kVoyage200, Model::kTi89,
                                           Model::kTi89Titanium),
                         ModelName);

}  // namespace

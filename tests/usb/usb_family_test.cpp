// The TI-92's family over the emulated USB cable: the probe, the two-step
// list, a text, a Flash application and a receive, for each model.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devices/ports.h"
#include "support/console_fixture.h"
#include "support/files.h"
#include "support/recording_report.h"
#include "support/temp_directory.h"
#include "support/text_variable_bytes.h"
#include "ti92/type_letter.h"
#include "transfer/calculator_requests.h"
#include "transfer/family_requests.h"
#include "transfer/send_text.h"
#include "screens/receives.h"
#include "support/usb_sim_link.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ti92::Model;

class UsbFamilyTest : public testing_support::ConsoleTest, public ::testing::WithParamInterface<Model> {
 protected:
  // The TI-92 leaves the probe's first RDY unanswered: no key meanwhile.
  static constexpr long kNoKeyDuringTheProbe = 100'000'000;

  void SetUp() override {
    if (!testing_support::UsbTestbed::InMockEnvironment()) GTEST_SKIP() << "needs umockdev-wrapper";
    usb.emplace(terminal, kNoKeyDuringTheProbe);
    usb->calc.SetModel(GetParam());
    usb->calc.memory() = {{"main", "prog1", 0x12, Bytes{1, 2, 3, 4}}, {"work", "t", 0x0B, Bytes{5}}};
  }

  // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
  // used in a member initializer.
  const ti92::ModelFacts& facts = ti92::FactsOf(GetParam());
  testing_support::TempDirectory dir;
  platform::PortRoutes routes;
  // Optional because the link may be built only after the mock environment has been checked, which
  // happens in SetUp and not in the constructor.
  std::optional<testing_support::UsbSimLink> usb;
  // A plain base report, for the calls whose result alone is checked.
  transfer::TransferReport quiet;
};

TEST_P(UsbFamilyTest, ProbeListAndReceive) {
  ASSERT_EQ(transfer::ProbeModel(usb->link), GetParam());
  std::vector<transfer::CalculatorEntry> entries;
  ASSERT_TRUE(transfer::ReadVariableList(usb->link, entries, quiet));
  std::vector<std::string> names;
  // A folder's own entry has an empty folder part and so begins with the backslash: two variables
  // in two folders give four names, each folder ahead of its variable.
  for (const auto& e : entries) names.push_back(e.folder + "\\" + e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"\\main", "main\\prog1", "\\work", "work\\t"}));
  usb->calc.QueueSend({{"main", "sent", 0x12, Bytes{7}}});
  screens::ReceiveToIndividualFiles(usb->link);
  // Type 0x12 has the letter P, and the extension depends on the model as well, so the expected
  // file name differs from one model to the next.
  const std::string file = "sent" + ti92::VariableExtension(GetParam(), 'P');
  ASSERT_TRUE(testing_support::Exists(file)) << file;
  const Bytes bytes = testing_support::ReadBytes(file);
  // The first eight bytes of the file must be the signature of the model that was probed, not a
  // fixed TI-92 one.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), facts.signature);
}

// A text goes into the folder its name gives (the TI-92's into its current
// folder), whole.
TEST_P(UsbFamilyTest, ATextArrivesWholeInTheFolderItsNameGives) {
  ASSERT_EQ(transfer::ProbeModel(usb->link), GetParam());
  const bool ti92 = GetParam() == Model::kTi92;
  Bytes text(3000, 'u');
  // The pair 0x0D, 0x20 in the middle gives the text a second line, so the comparison covers more
  // than one run of equal bytes.
  text[1000] = 0x0D;
  text[1001] = 0x20;
  testing_support::RecordingReport report;
  transfer::SendTextVariable(usb->link, {ti92 ? "notes" : "work\\notes", text, 0}, report);
  EXPECT_EQ(report.events.back(), "ended done");
  // The TI-92 gets a name without a folder, and the text is looked for in "main"; the other models
  // get "work\notes".
  const sim::Variable* v = usb->calc.Find(ti92 ? "main" : "work", "notes");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->contents, testing_support::TextVariableOf(text));
}

// The models that take Flash applications.
class UsbNewerModelTest : public UsbFamilyTest {};

TEST_P(UsbNewerModelTest, AFlashApplicationOfTwoBlocks) {
  ASSERT_EQ(transfer::ProbeModel(usb->link), GetParam());
  Bytes data(65536 + 4000);
  // i * 31 alone repeats every 256 bytes and would make both blocks start alike. The added i / 253
  // breaks that: byte 0 is 0, while byte 65536 is 259 modulo 256, which is 3, so a repeated or
  // swapped block is noticed.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31 + i / 253);
  const ti92::FlashFile app{"usbapp", ti92::DeviceTypeOf(GetParam()), ti92::kFlashAppType, data};
  ASSERT_TRUE(transfer::SendFlashApp(usb->link, app, quiet));
  ASSERT_EQ(usb->calc.flashApps().size(), 1u);
  // Compares the whole application, with its name, device type and data type as well as the bytes.
  EXPECT_EQ(usb->calc.flashApps()[0], app);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each to be
// unique, which each model's option text has to satisfy.
std::string ModelName(const ::testing::TestParamInfo<Model>& model) {
  return std::string("TI") + ti92::FactsOf(model.param).option;
}

INSTANTIATE_TEST_SUITE_P(Models, UsbFamilyTest,
                         ::testing::Values(Model::kTi92, Model::kTi92Plus, Model::kVoyage200, Model::kTi89,
                                           Model::kTi89Titanium),
                         ModelName);
// Leaves out the TI-92, which the Flash test is not meant for. The tests of the base fixture are
// not run again here, as a parameterized test belongs to the fixture named in its TEST_P.
INSTANTIATE_TEST_SUITE_P(Models, UsbNewerModelTest,
                         ::testing::Values(Model::kTi92Plus, Model::kVoyage200, Model::kTi89, Model::kTi89Titanium),
                         ModelName);

}  // namespace

// What the PC asks of each model of the family, on the two-wire and Graph
// Link cables against the virtual calculator of that model: the probe, the
// two-step list, a variable by name, the screen, the backup as a group of
// every variable and a Flash application.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "screens/receives.h"
#include "screens/sends.h"
#include "kit/status_row.h"
#include "support/console_fixture.h"
#include "support/recording_report.h"
#include "support/sim_fixture.h"
#include "support/temp_directory.h"
#include "ti92/type_letter.h"
#include "transfer/calculator_requests.h"
#include "transfer/family_requests.h"
#include "transfer/group_members.h"
#include "screens/backup_screens.h"
#include "screens/family_transfers.h"
#include "transfer/receive_individual.h"
#include "transfer/screen_picture.h"
#include "transfer/send_group_file.h"
#include "transfer/send_variable_file.h"
#include "transfer/variable_file.h"
#include "support/files.h"

using namespace transfer;
using Bytes = std::vector<uint8_t>;
using ti92::Model;

namespace {

using Param = std::tuple<int, Model>;

class FamilyRequestTest : public testing_support::ConsoleTest, public ::testing::WithParamInterface<Param> {
 protected:
  static constexpr long kNoKeyDuringTheProbe = 100'000'000;
  void SetUp() override {
    // The TI-92 leaves the first RDY of the probe unanswered: nobody presses
    // a key while the probe waits for it.
    sim.PressKeyWhenIdle(platform::MakeKeyCode(platform::scan::kEsc, 0x1B), kNoKeyDuringTheProbe);
    calc.SetModel(model);
    // The two variables of main are kept apart on purpose of order: lists and backups come folder
    // by folder, as prog1, zz, t. The 300 bytes of zz need more than one size byte.
    calc.memory() = {{"main", "prog1", 0x12, Bytes{1, 2, 3, 4}},
                     {"work", "t", 0x0B, Bytes{0, 1, 0x20, 'h', 'i', 0, 0xE0}},
                     {"main", "zz", 0x00, Bytes(300, 7)}};
  }
  // The calculator's answer to the probe, then the link set to its model.
  void Probe() {
    // A failed ASSERT leaves just this helper; the test that called it goes on.
    ASSERT_EQ(ProbeModel(link), model);
    ASSERT_EQ(link.calculator, model);
  }

  // Each count of a request, as it came.
  struct CountingReport : testing_support::RecordingReport {
    void Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                  uint64_t blocks) override {
      // The base still records the event, so its own counts and events stay usable beside the list
      // kept here.
      RecordingReport::Progress(verb, name, done, total, blocks);
      counted.push_back({done, blocks});
    }
    std::vector<std::pair<uint64_t, uint64_t>> counted;  // bytes, blocks
  } report;

  // Members are initialized in the order they are declared: facts needs model, and link and calc
  // refer into sim, so these must stay after what they use.
  const Model model = std::get<1>(GetParam());
  const ti92::ModelFacts& facts = ti92::FactsOf(model);
  testing_support::TempDirectory dir;
  testing_support::SimLink sim{std::get<0>(GetParam()), terminal};
  tilink::Link& link = sim.link;
  sim::VirtualTi92& calc = sim.calc;
};

// What only the newer models answer.
class NewerModelRequestTest : public FamilyRequestTest {};

// The PC tries the newer models' id 0x08 first. A TI-92 leaves that unanswered and gets a second
// RDY with 0x09, two packets in all. A newer model answers the first, and the VER exchange that
// follows tells which one it is.
TEST_P(FamilyRequestTest, TheProbeFindsTheModel) {
  Probe();
  const auto& fromPc = calc.packetsFromPc();
  ASSERT_FALSE(fromPc.empty());
  EXPECT_EQ(fromPc.front(), (Bytes{0x08, 0x68, 0, 0})) << "the newer models' RDY first";
  if (model == Model::kTi92) {
    ASSERT_EQ(fromPc.size(), 2u);
    EXPECT_EQ(fromPc[1], (Bytes{0x09, 0x68, 0, 0})) << "then the TI-92's";
  } else {
    ASSERT_EQ(fromPc.size(), 4u) << "RDY, VER, CTS, ACK";
    EXPECT_EQ(fromPc[1], (Bytes{0x08, 0x2D, 0, 0}));
  }
}

// Under Automatic a receive stores the files of the model the probe found,
// even after a receive from another calculator: the 92 Plus and the
// Voyage 200 share their id, and only the probe's VER tells them apart.
TEST_P(FamilyRequestTest, UnderAutomaticAReceiveStoresTheProbedModelsFiles) {
  // An empty choice stands for Automatic.
  link.choice = {};
  Probe();
  // Another calculator sends in between, one whose id differs from the probed model's: a TI-89
  // when a TI-92 was probed, else a TI-92. The second receive, from the first model again, must
  // still store b under the extension of the probed model.
  calc.SetModel(model == Model::kTi92 ? Model::kTi89 : Model::kTi92);
  calc.QueueSend({{"main", "a", 0x12, Bytes{1}}});
  ReceiveIndividualFiles(link, report);
  calc.SetModel(model);
  calc.QueueSend({{"main", "b", 0x12, Bytes{2}}});
  ReceiveIndividualFiles(link, report);
  EXPECT_EQ(report.events.back(), "ended done");
  const std::vector<std::string> files = testing_support::FilesHere();
  EXPECT_NE(std::find(files.begin(), files.end(), "b" + ti92::VariableExtension(model, 'P')), files.end())
      << files.size() << " files, the last " << files.back();
}

TEST_P(FamilyRequestTest, ASilentCalculatorIsNoModel) {
  calc.SetSilent(true);
  // Keeps the unanswered waits short. Silence has to end in no model at all, not in a default one.
  link.SetTimeout(std::chrono::milliseconds(100));
  EXPECT_EQ(ProbeModel(link), std::nullopt);
}

// The list takes two steps, first the folders and then the contents of each, yet the result is one
// list with every folder ahead of its own entries.
TEST_P(NewerModelRequestTest, TheListShowsEachFolderAndItsVariables) {
  Probe();
  calc.flashApps() = {{"geo", ti92::DeviceTypeOf(model), ti92::kFlashAppType, Bytes(1000, 1)}};
  std::vector<CalculatorEntry> entries;
  ASSERT_TRUE(ReadVariableList(link, entries, report)) << "the list every caller reads is the model's";
  std::vector<std::string> seen;
  for (const CalculatorEntry& e : entries)
    seen.push_back(e.folder + "|" + e.name + "|" + std::to_string(e.type) + "|" + std::to_string(e.size));
  // Each text is folder, name, type and size, in decimal: 31 is a folder (0x1F), 18 a program
  // (0x12), 36 the application (0x24). The size of a folder is its number of variables; main says
  // 2, as geo is listed there but not counted.
  EXPECT_EQ(seen, (std::vector<std::string>{"|main|31|2", "main|prog1|18|4", "main|zz|0|300", "main|geo|36|1000",
                                            "|work|31|1", "work|t|11|7"}));
}

TEST_P(FamilyRequestTest, AVariableByName) {
  Probe();
  FetchedVariable fetched;
  ASSERT_TRUE(GetVariable(link, 0x12, "main\\prog1", fetched, report));
  ASSERT_TRUE(fetched.found);
  // Four zero bytes, the contents and their sum, 1 + 2 + 3 + 4 = 10, low byte first.
  EXPECT_EQ(fetched.dataAndChecksum, (Bytes{0, 0, 0, 0, 1, 2, 3, 4, 10, 0}));
  ASSERT_TRUE(GetVariable(link, 0x12, "main\\none", fetched, report));
  EXPECT_FALSE(fetched.found);
}

TEST_P(FamilyRequestTest, TheScreenIsTheModelsPart) {
  Probe();
  std::vector<uint8_t> lcd;
  bool checksumOk = false;
  ASSERT_TRUE(CaptureScreen(link, lcd, checksumOk, report));
  EXPECT_TRUE(checksumOk);
  // The calculator may send more of its display memory than the model shows, so the picture is cut
  // to the model's width and height before use. A 240x128 screen leaves 30 x 128 = 3,840 bytes.
  const std::vector<uint8_t> shown = ti92::VisibleScreen(lcd, model);
  EXPECT_EQ(shown.size(), facts.screenWidth / 8u * facts.screenHeight);
  const size_t rowBytes = facts.screenWidth / 8u;
  // The default screen has a frame, so its two opposite corners prove the cut: a wrong row length
  // or height would put other pixels there. The first pixel is the top bit of the first byte, the
  // last one the lowest bit of the last byte.
  EXPECT_EQ(shown[0] & 0x80, 0x80) << "the frame's top left corner";
  EXPECT_EQ(shown[(facts.screenHeight - 1u) * rowBytes + rowBytes - 1] & 0x01, 0x01) << "its bottom right corner";
  const Bytes png = EncodeScreenPng(shown, facts.screenWidth, facts.screenHeight);
  ASSERT_GT(png.size(), 24u);
  // In a PNG the width and height follow the 8-byte signature and the 8 bytes that open the first
  // chunk, four bytes each with the high byte first. Both are below 256 here, so just the last
  // byte of each is filled.
  EXPECT_EQ(Bytes(png.begin() + 16, png.begin() + 24),
            (Bytes{0, 0, 0, static_cast<uint8_t>(facts.screenWidth), 0, 0, 0, static_cast<uint8_t>(facts.screenHeight)}))
      << "the PNG's width and height";
}

TEST_P(NewerModelRequestTest, TheBackupIsAGroupOfEveryVariable) {
  Probe();
  std::vector<GroupMember> members;
  ASSERT_TRUE(ReceiveAllVariables(link, members, report));
  std::vector<uint64_t> variables;
  // For this kind of backup the block count of the report counts variables, so it goes up by one
  // with each variable.
  for (const auto& count : report.counted) variables.push_back(count.second);
  EXPECT_EQ(variables, (std::vector<uint64_t>{1, 2, 3}));
  ASSERT_EQ(members.size(), 3u);
  const std::optional<Bytes> group = BuildGroupFile(members, model);
  ASSERT_TRUE(group);
  EXPECT_EQ(std::string(group->begin(), group->begin() + 8), facts.signature);
  // Reading the group back checks builder and reader against each other, and the order folder by
  // folder along with them.
  const std::vector<GroupMember> back = ReadGroupMembers(*group, [](std::string_view) {});
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].folder + "\\" + back[0].name, "main\\prog1");
  EXPECT_EQ(back[1].folder + "\\" + back[1].name, "main\\zz");
  EXPECT_EQ(back[2].folder + "\\" + back[2].name, "work\\t");
  // The contents add up to 1 + 32 + 104 + 105 + 224 = 466, which is 0x01D2 and stored as D2 01.
  EXPECT_EQ(back[2].block, (Bytes{0, 0, 0, 0, 0, 1, 0x20, 'h', 'i', 0, 0xE0, 0xD2, 0x01}));
}

// 132,072 bytes go as two blocks of 65,536 and one of 1,000, with a count after each.
TEST_P(NewerModelRequestTest, AFlashApplicationGoesIn64KBlocks) {
  Probe();
  Bytes data(2 * 65536 + 1000);
  // i * 7 alone repeats every 256 bytes and would make the 64K blocks look alike. i / 251 shifts
  // them: the first block starts with 0, the second with 261, which is 5 as a byte, so swapped or
  // repeated blocks show.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + i / 251);
  const ti92::FlashFile app{"geomet", ti92::DeviceTypeOf(model), ti92::kFlashAppType, data};
  ASSERT_TRUE(SendFlashApp(link, app, report));
  EXPECT_EQ(report.counted, (std::vector<std::pair<uint64_t, uint64_t>>{{65536, 1}, {131072, 2}, {132072, 3}}));
  ASSERT_EQ(calc.flashApps().size(), 1u);
  EXPECT_EQ(calc.flashApps()[0], app);
}

// A receive's files: the calculator sends main\prog1 and work\asm1.
void ReceiveAndCheckFiles(tilink::Link& link, sim::VirtualTi92& calc, Model filesOf) {
  // filesOf is the model whose files are expected, which need not be the model of the calculator.
  // Two types are sent because the last letter of the extension follows from the type as well as
  // the model.
  calc.QueueSend({{"main", "prog1", 0x12, Bytes{1, 2, 3, 4}}, {"work", "asm1", 0x21, Bytes{9}}});
  screens::ReceiveToIndividualFiles(link);
  const std::string prog1 = "prog1" + ti92::VariableExtension(filesOf, 'P');
  const std::string asm1 = "asm1" + ti92::VariableExtension(filesOf, ti92::TypeLetter(filesOf, 0x21));
  ASSERT_TRUE(testing_support::Exists(prog1)) << prog1;
  EXPECT_TRUE(testing_support::Exists(asm1)) << asm1;
  const Bytes file = testing_support::ReadBytes(prog1);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 8), ti92::FactsOf(filesOf).signature);
  // The variable's data starts after 82 bytes of header and ends with the checksum 10, 0.
  EXPECT_EQ(Bytes(file.begin() + 82, file.end()), (Bytes{0, 0, 0, 0, 1, 2, 3, 4, 10, 0}));
  // Holds for every packet since the calculator was set up, so no probe may run before this
  // helper: its RDY packets carry other ids.
  for (const Bytes& packet : calc.packetsFromPc())
    EXPECT_EQ(packet[0], filesOf == Model::kTi92 ? 0x89 : 0x08) << "the PC answers with the model's id";
}

// No probe runs here, so the expected model is derived from the id. The 92 Plus and the Voyage 200
// share one, and both runs therefore expect the same files.
TEST_P(FamilyRequestTest, AReceiveFollowsTheIdOfTheCalculatorsFirstPacket) {
  // Its id alone tells a 92 Plus (or Voyage 200) from a TI-89 from a TI-92.
  ReceiveAndCheckFiles(link, calc, *ti92::ModelOfCalculatorId(facts.calculatorId));
}

// With the model chosen beforehand, the shared id no longer matters and a Voyage 200 gets its own
// files.
TEST_P(FamilyRequestTest, AReceiveFromTheModelChosenStoresThatModelsFiles) {
  link.calculator = model;
  ReceiveAndCheckFiles(link, calc, model);
}

// A variable file of one model goes to another as it is: the calculator
// keeps the variable's bytes, and they come back in the receiving model's file.
TEST_P(FamilyRequestTest, AFileOfAnotherModelGoesAndComesBack) {
  link.calculator = model;
  // A TI-92 is sent a 92 Plus file, and each newer model a TI-92 file, so the file never matches
  // the calculator.
  const Model other = model == Model::kTi92 ? Model::kTi92Plus : Model::kTi92;
  // Contents 5, 6, 7 between four zero bytes and the checksum 18, 0.
  const Bytes block = {0, 0, 0, 0, 5, 6, 7, 18, 0};
  testing_support::WriteBytes("prog2" + ti92::VariableExtension(other, 'P'),
                              VariableFileImage("main", "prog2", 0x12, block, other));
  platform::ByteFile file;
  file.OpenForReading("prog2" + ti92::VariableExtension(other, 'P'));
  screens::SendVariableFile(link, file);
  file.Close();
  const std::string to = model == Model::kTi92 ? "" : std::string(" to the ") + facts.name;
  EXPECT_EQ(kit::StandingFinal(), "Sent main\\prog2 (3 bytes)" + to) << "the final line names any model but the TI-92";
  // Checked before the receive below adds its own packets to the list.
  for (const Bytes& packet : calc.packetsFromPc())
    EXPECT_EQ(packet[0], model == Model::kTi92 ? 0x89 : 0x08) << "every packet of the send carries the model's id";
  const sim::Variable* kept = calc.Find("main", "prog2");
  ASSERT_NE(kept, nullptr);
  // The calculator keeps the bare contents, without the four leading zeros and the checksum.
  EXPECT_EQ(kept->contents, (Bytes{5, 6, 7}));
  calc.QueueSend({*kept});
  screens::ReceiveToIndividualFiles(link);
  const Bytes back = testing_support::ReadBytes("prog2" + ti92::VariableExtension(model, 'P'));
  // Same folder, name, type and block as in the file sent; just the model given to the image
  // differs.
  EXPECT_EQ(back, VariableFileImage("main", "prog2", 0x12, block, model));
}

TEST_P(FamilyRequestTest, AGroupFileOfTheModelGoesVariableByVariable) {
  link.calculator = model;
  // Emptied first, because the comparison at the end is with the whole memory and not just the two
  // variables sent.
  calc.memory().clear();
  const std::vector<GroupMember> members = {{"main", "a", 0x12, {0, 0, 0, 0, 1, 1, 0}},
                                            {"work", "b", 0x0B, {0, 0, 0, 0, 2, 2, 0}}};
  const std::string name = "g" + ti92::GroupExtension(model);
  // BuildGroupFile may return nothing; these two small members are expected to give a file.
  testing_support::WriteBytes(name, *BuildGroupFile(members, model));
  platform::ByteFile file;
  file.OpenForReading(name);
  screens::SendGroupFile(link, file);
  file.Close();
  EXPECT_EQ(calc.memory(), (std::vector<sim::Variable>{{"main", "a", 0x12, {1}}, {"work", "b", 0x0B, {2}}}));
}

// The newer models have no memory image to fetch, so the same backup function stores a group file
// and says so on the final line. The typed name gets the group extension of the model in place of
// .92B.
TEST_P(NewerModelRequestTest, ReceiveBackupKeepsEveryVariableInOneGroupFile) {
  Probe();
  terminal.PushText("bk\r");
  terminal.Push(platform::InputEvent::Char(' '));  // the key the final line waits for
  screens::ReceiveBackupToFile(link);
  const std::string name = "bk" + ti92::GroupExtension(model);
  const std::string line = std::string("The ") + facts.name + " has no memory image; its 3 variables are in " + name;
  EXPECT_EQ(Row(25).substr(0, line.size()), line);
  const std::vector<GroupMember> members = ReadGroupMembers(testing_support::ReadBytes(name), [](std::string_view) {});
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[2].name, "t");
}

// A calculator holding one variable: the line counts it in the singular.
TEST_P(NewerModelRequestTest, ABackupOfOneVariableSaysSo) {
  // Leaves main\prog1 alone, and has to come before the backup reads the list.
  calc.memory().resize(1);
  Probe();
  terminal.PushText("one\r");
  terminal.Push(platform::InputEvent::Char(' '));  // the key the final line waits for
  screens::ReceiveBackupToFile(link);
  const std::string line =
      std::string("The ") + facts.name + " has no memory image; its 1 variable is in one" + ti92::GroupExtension(model);
  // One character more than the line is compared, a blank, so nothing may directly follow the file
  // name.
  EXPECT_EQ(Row(25).substr(0, line.size() + 1), line + " ");
}

// Three files in a row meet one calculator: an application for it, an operating system, and an
// application for the other kind of device. The first is sent, the other two are turned down with
// their reason.
TEST_P(NewerModelRequestTest, AFlashFileIsSentAndAnOperatingSystemRefused) {
  Probe();
  const std::string app = "geo" + ti92::FlashAppExtension(model), os = "ams" + ti92::OsExtension(model);
  // 70,000 bytes need a second block, of 4,464 bytes.
  testing_support::WriteBytes(app, ti92::BuildFlashFile({"geo", ti92::DeviceTypeOf(model), ti92::kFlashAppType, Bytes(70000, 3)}));
  testing_support::WriteBytes(os, ti92::BuildFlashFile({"ams", ti92::DeviceTypeOf(model), ti92::kOsType, Bytes(100, 3)}));
  // Under the model's extension, but built for the other kind of model.
  const bool ti89 = ti92::DeviceTypeOf(model) == ti92::kDeviceTi89;
  const std::string alien = "alien" + ti92::FlashAppExtension(model);
  testing_support::WriteBytes(alien, ti92::BuildFlashFile({"alien", ti89 ? ti92::kDeviceTi92Plus : ti92::kDeviceTi89,
                                                           ti92::kFlashAppType, Bytes(100, 3)}));
  struct Row {
    std::string file, line;
  } rows[] = {{app, std::string("Sent geo (70,000 bytes) to the ") + facts.name},
              {os, os + " is an operating system: Quillon does not send operating systems"},
              {alien, alien + " is an application for " +
                          (ti89 ? "the TI-92 Plus and the Voyage 200" : "the TI-89 and the TI-89 Titanium") +
                          ", not for the " + facts.name}};
  for (const Row& r : rows) {
    platform::ByteFile file;
    file.OpenForReading(r.file);
    screens::SendFlashFile(link, file);
    file.Close();
    // Compares the start of the line, leaving open what may follow it.
    EXPECT_EQ(kit::StandingFinal().substr(0, r.line.size()), r.line);
  }
  // One application after three tries shows that neither refused file reached the calculator.
  ASSERT_EQ(calc.flashApps().size(), 1u);
  EXPECT_EQ(calc.flashApps()[0].name, "geo");
}

// A TI-89 file holding a type the TI-92 lacks: said as a warning, and sent
// all the same, as the header warnings are.
TEST_P(FamilyRequestTest, ATypeTheReceivingModelLacksIsAWarning) {
  link.calculator = model;
  // The newer models get a TI-92 file with the same type and must give no warning: what counts is
  // the model that receives, not the one the file was made for.
  const Model other = model == Model::kTi92 ? Model::kTi89 : Model::kTi92;
  const std::string name = "zip1" + ti92::VariableExtension(other, ti92::TypeLetter(other, 0x1C));
  testing_support::WriteBytes(name, VariableFileImage("main", "zip1", 0x1C, Bytes{0, 0, 0, 0, 4, 4, 0}, other));
  platform::ByteFile file;
  file.OpenForReading(name);
  transfer::SendVariableFile(link, file, report);
  file.Close();
  const std::string warning = "warning zip1: the TI-92 has no variables of type 0x1C";
  const bool warned = std::find(report.events.begin(), report.events.end(), warning) != report.events.end();
  EXPECT_EQ(warned, model == Model::kTi92) << "only the TI-92 lacks it";
  // The variable arrives in either case, warned about or not.
  ASSERT_NE(calc.Find("main", "zip1"), nullptr);
}

// GoogleTest accepts letters, digits and underscores in a parameter's name, so other characters
// become an underscore. The cast is needed because std::isalnum is undefined for negative values
// of char.
std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
  std::string name = testing_support::CableNameOfPort(std::get<0>(info.param)) + "_" + ti92::FactsOf(std::get<1>(info.param)).option;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Two ports and five models give ten runs of each test; without the TI-92, the suite below has
// eight.
INSTANTIATE_TEST_SUITE_P(ModelsAndCables, FamilyRequestTest,
                         ::testing::Combine(::testing::Values(1, 6),
                                            ::testing::Values(Model::kTi92, Model::kTi92Plus, Model::kVoyage200,
                                                              Model::kTi89, Model::kTi89Titanium)),
                         ParamName);
INSTANTIATE_TEST_SUITE_P(ModelsAndCables, NewerModelRequestTest,
                         ::testing::Combine(::testing::Values(1, 6),
                                            ::testing::Values(Model::kTi92Plus, Model::kVoyage200, Model::kTi89,
                                                              Model::kTi89Titanium)),
                         ParamName);

}  // namespace

namespace {

// What Send BACKUP restores as a group: a newer model's group file, by its
// extension whatever its case; a TI-92 group is no backup.
TEST(GroupBackupTest, IsANewerModelsGroupFile) {
  // The extension is what follows the last dot and must match as a whole: a.b.89G counts, while
  // bk.89GX, bk.89 and a bare 89G do not. A variable file such as bk.89P is no group either.
  struct Case {
    const char* name;
    bool group;
  } cases[] = {{"bk.89G", true},  {"bk.9XG", true},   {"bk.V2G", true},   {"bk.v2g", true},
               {"a.b.89G", true}, {"bk.92G", false},  {"bk.92B", false},  {"bk.89P", false},
               {"bk.89GX", false}, {"bk.89", false},  {"89G", false},     {"bk", false}};
  for (const Case& c : cases) EXPECT_EQ(screens::IsGroupBackup(c.name), c.group) << c.name;
}

}  // namespace

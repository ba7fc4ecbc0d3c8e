// The command line against each newer model of the TI-92's family on the
// two-wire, Graph Link and USB cables: the model found or chosen, the
// model's files, screen and backup, Flash applications; and what the
// command line says when the model chosen is not the one there.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "command_run.h"
#include "sim/simulated_usb_cable.h"
#include "sim/variable_file.h"
#include "sim/virtual_ti92.h"
#include "support/files.h"
#include "support/temp_directory.h"
#include "ti92/backup_file.h"
#include "ti92/flash_file.h"
#include "ti92/link_commands.h"
#include "ti92/models.h"
#include "transfer/group_members.h"
#include "transfer/screen_picture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using cli_testing::Outcome;
using cli_testing::Words;
using testing_support::FilesHere;
using testing_support::ReadBytes;
using testing_support::WriteFile;

Bytes Counting(size_t n, int step = 7) {
  Bytes b(n);
  for (size_t k = 0; k < n; ++k) b[k] = static_cast<uint8_t>(k * static_cast<size_t>(step) + 1);
  return b;
}

void WriteBytes(const std::string& name, const Bytes& bytes) { WriteFile(name, std::string(bytes.begin(), bytes.end())); }

// Whether the PC sent a packet of this command.
bool PcSent(const sim::VirtualTi92& calc, uint8_t command) {
  for (const std::vector<uint8_t>& packet : calc.packetsFromPc())
    if (packet.size() > 1 && packet[1] == command) return true;
  return false;
}

struct Setting {
  ti92::Model model;
  int port;
};

class FamilyCommandTest : public ::testing::TestWithParam<Setting> {
 protected:
  // Automatic unless the test's quill.cfg chooses.
  Outcome Run(const Words& words) {
    return cli_testing::RunOnPort(link, ports, GetParam().port, words,
                                  [this](tilink::Link& l) { l.choice = configured; });
  }
  const ti92::ModelFacts& facts() const { return ti92::FactsOf(GetParam().model); }
  std::string The() const { return std::string("the ") + facts().name; }

  testing_support::TempDirectory dir;
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports{calc};
  tilink::Link link;
  ti92::ModelChoice configured;
  std::vector<sim::Variable> vars = {{"main", "prog1", 0x12, Counting(300)},
                                     {"main", "x", 0x00, {1, 2, 3}},
                                     {"work", "s", 0x0C, Counting(20)}};

  void SetUp() override {
    link.SetUsbOpener([this](platform::DeviceProblem&) { return std::make_unique<sim::SimulatedUsbCable>(calc); });
    calc.SetModel(GetParam().model);
    calc.memory() = vars;
  }
};

TEST_P(FamilyCommandTest, ReadyNamesTheModelThatAnswersTheProbe) {
  const Outcome outcome = Run({"ready"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, std::string(facts().name) + "\n");
  EXPECT_EQ(outcome.err.rfind(std::string("A ") + facts().name + " answers on ", 0), 0u) << outcome.err;
  EXPECT_TRUE(PcSent(calc, ti92::kCmdVer));
}

// A model chosen, by quill.cfg or --model, is talked to without the probe;
// --model auto asks even when quill.cfg chooses.
TEST_P(FamilyCommandTest, AChosenModelIsNotAskedFor) {
  configured = {GetParam().model};
  const Outcome outcome = Run({"ready"});
  EXPECT_EQ(outcome.out, std::string(facts().name) + "\n");
  EXPECT_FALSE(PcSent(calc, ti92::kCmdVer));
  configured = {ti92::Model::kTi92};
  calc.ForgetTraffic();
  EXPECT_EQ(Run({"--model", facts().option, "ready"}).out, std::string(facts().name) + "\n");
  EXPECT_FALSE(PcSent(calc, ti92::kCmdVer));
  EXPECT_EQ(Run({"--model", "auto", "ready"}).out, std::string(facts().name) + "\n");
  EXPECT_TRUE(PcSent(calc, ti92::kCmdVer));
}

TEST_P(FamilyCommandTest, ListsTheVariablesOfEveryFolderAndTheApplications) {
  calc.flashApps().push_back({"tool", ti92::DeviceTypeOf(GetParam().model), ti92::kFlashAppType, Counting(100)});
  const Outcome outcome = Run({"list"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "main\tprog1\tP\t300\nmain\tx\tE\t3\nmain\ttool\tK\t100\nwork\ts\tS\t20\n");
}

TEST_P(FamilyCommandTest, GetWritesTheFilesOfTheModel) {
  calc.flashApps().push_back({"tool", ti92::DeviceTypeOf(GetParam().model), ti92::kFlashAppType, Counting(100)});
  const Outcome outcome = Run({"get", "prog1", "work\\s", "tool"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("voskara: tool: a Flash application; get fetches variables only\n"), std::string::npos)
      << outcome.err;
  const std::string files[] = {"prog1" + ti92::VariableExtension(GetParam().model, 'P'),
                               "s" + ti92::VariableExtension(GetParam().model, 'S')};
  EXPECT_EQ(outcome.out, files[0] + "\n" + files[1] + "\n");
  const sim::Variable* expected[] = {&vars[0], &vars[2]};
  for (size_t k = 0; k < 2; ++k) {
    const Bytes file = ReadBytes(files[k]);
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 8), facts().signature) << files[k];
    sim::Variable got;
    ASSERT_TRUE(sim::ReadVariableFile(files[k], got)) << files[k];
    EXPECT_EQ(got, *expected[k]) << files[k];
  }
}

TEST_P(FamilyCommandTest, TheScreenIsThePartTheModelShows) {
  const Bytes pixels = Counting(sim::kScreenBytes, 13);
  calc.SetScreen(pixels);
  const Outcome outcome = Run({"screen", "shot.png"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(ReadBytes("shot.png"), transfer::EncodeScreenPng(ti92::VisibleScreen(pixels, GetParam().model),
                                                             facts().screenWidth, facts().screenHeight));
}

// No memory image: every variable into one group file of the model, under
// the name given with the group's extension for a .92B.
TEST_P(FamilyCommandTest, TheBackupIsOneGroupOfEveryVariable) {
  const std::string group = "all" + ti92::GroupExtension(GetParam().model);
  const Outcome outcome = Run({"backup", "all.92B"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, group + "\n");
  std::string said = The() + " has no memory image; its 3 variables are in " + group + "\n";
  said[0] = 'T';
  EXPECT_EQ(outcome.err, said);
  const Bytes file = ReadBytes(group);
  const std::vector<transfer::GroupMember> members = transfer::ReadGroupMembers(file, [](std::string_view) {});
  ASSERT_EQ(members.size(), vars.size());
  for (size_t k = 0; k < vars.size(); ++k) {
    EXPECT_EQ(members[k].folder, vars[k].folder);
    EXPECT_EQ(members[k].name, vars[k].name);
    EXPECT_EQ(members[k].type, vars[k].type);
    ASSERT_EQ(members[k].block.size(), vars[k].contents.size() + 6);
    EXPECT_EQ(Bytes(members[k].block.begin() + 4, members[k].block.end() - 2), vars[k].contents) << vars[k].name;
  }
  EXPECT_EQ(Run({"backup", "other.bak"}).out, "other.bak\n");
}

// On a terminal the group's progress line counts the whole group, whose size
// is known only at its end, not each variable against its own size.
TEST_P(FamilyCommandTest, OnATerminalTheBackupCountsTheWholeGroup) {
  const Outcome outcome = cli_testing::RunOnPort(
      link, ports, GetParam().port, {"backup", "all.92B"}, [this](tilink::Link& l) { l.choice = configured; }, true);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("\rreceiving the variables of " + The() + "  0 bytes"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find(" / "), std::string::npos) << outcome.err;
}

// A TI-92 backup replaces a memory these models do not have.
TEST_P(FamilyCommandTest, AMemoryImageIsNotRestored) {
  WriteBytes("old.92B", ti92::BuildBackupFile({"1.11", Counting(100)}));
  const Outcome outcome = Run({"send", "--restore", "old.92B"});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err, "voskara: old.92B: " + The() + " has no memory image; its backup is a group file (" +
                             ti92::GroupExtension(GetParam().model) + "), sent as any group\n");
}

// More than one 64 KB block, so the blocks go with CNT between them.
TEST_P(FamilyCommandTest, AFlashApplicationGoesAndAnOperatingSystemDoesNot) {
  const ti92::FlashFile app{"tool", ti92::DeviceTypeOf(GetParam().model), ti92::kFlashAppType, Counting(70'000)};
  const std::string appFile = "tool" + ti92::FlashAppExtension(GetParam().model);
  WriteBytes(appFile, ti92::BuildFlashFile(app));
  const Outcome sent = Run({"send", appFile});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(sent.err, "sent " + appFile + " (70,000 bytes) to " + The() + "\n");
  ASSERT_EQ(calc.flashApps().size(), 1u);
  EXPECT_EQ(calc.flashApps()[0], app);

  ti92::FlashFile os = app;
  os.dataType = ti92::kOsType;
  calc.ForgetTraffic();
  // By its extension, and by what it holds under an application's.
  for (const std::string& name : {"os" + ti92::OsExtension(GetParam().model), "os" + ti92::FlashAppExtension(GetParam().model)}) {
    WriteBytes(name, ti92::BuildFlashFile(os));
    const Outcome refused = Run({"send", name});
    EXPECT_EQ(refused.status, 1) << name;
    EXPECT_EQ(refused.err, "voskara: " + name + ": an operating system; Quillon does not send operating systems\n");
  }
  EXPECT_TRUE(calc.packetsFromPc().empty());
}

// An application built for the other kind of model (a TI-89's to a 92 Plus)
// is refused by its header before anything of it goes, whatever its name.
TEST_P(FamilyCommandTest, AnApplicationOfAnotherModelIsRefused) {
  const bool ti89 = ti92::DeviceTypeOf(GetParam().model) == ti92::kDeviceTi89;
  const std::string appFile = "tool" + ti92::FlashAppExtension(GetParam().model);
  WriteBytes(appFile, ti92::BuildFlashFile({"tool", ti89 ? ti92::kDeviceTi92Plus : ti92::kDeviceTi89,
                                            ti92::kFlashAppType, Counting(100)}));
  const Outcome outcome = Run({"send", appFile});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err, "voskara: " + appFile + ": an application for " +
                             (ti89 ? "the TI-92 Plus and the Voyage 200" : "the TI-89 and the TI-89 Titanium") +
                             ", not for " + The() + "\n");
  EXPECT_FALSE(PcSent(calc, ti92::kCmdRts));
  EXPECT_TRUE(calc.flashApps().empty());
}

// A file of the TI-92 goes to the model with the model's header, and a
// receive stores what the calculator sends in files of its model.
TEST_P(FamilyCommandTest, VariablesGoAndComeInTheFilesOfTheirModel) {
  ASSERT_TRUE(sim::WriteVariableFile(".", vars[0], ti92::Model::kTi92));
  calc.memory().clear();
  const Outcome sent = Run({"send", "prog1.92P"});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(sent.err, "sent prog1.92P to " + The() + "\n");
  ASSERT_NE(calc.Find("main", "prog1"), nullptr);
  EXPECT_EQ(*calc.Find("main", "prog1"), vars[0]);

  calc.QueueSend({vars[1], vars[2]});
  const Outcome received = Run({"receive"});
  EXPECT_EQ(received.status, 0) << received.err;
  const std::string files[] = {"x" + ti92::VariableExtension(GetParam().model, 'E'),
                               "s" + ti92::VariableExtension(GetParam().model, 'S')};
  EXPECT_EQ(received.out, files[0] + "\n" + files[1] + "\n");
  for (const std::string& file : files) {
    sim::Variable got;
    EXPECT_TRUE(sim::ReadVariableFile(file, got)) << file;
  }
}

std::string SettingName(const ::testing::TestParamInfo<Setting>& setting) {
  std::string model = ti92::FactsOf(setting.param.model).option;
  const std::string cable = setting.param.port == 10 ? "Usb" : testing_support::CableNameOfPort(setting.param.port);
  return "Ti" + model + cable;
}

std::vector<Setting> NewerModelsOnEachCable() {
  std::vector<Setting> settings;
  for (const ti92::ModelFacts& m : ti92::Models()) {
    if (m.model == ti92::Model::kTi92) continue;
    for (int port : {1, 6, 10}) settings.push_back({m.model, port});
  }
  return settings;
}

INSTANTIATE_TEST_SUITE_P(Models, FamilyCommandTest, ::testing::ValuesIn(NewerModelsOnEachCable()), SettingName);

// The TI-92 and a model chosen that is not there.
class ChosenModelTest : public ::testing::Test {
 protected:
  Outcome Run(const Words& words) { return cli_testing::RunOnPort(link, ports, 6, words, [](tilink::Link& l) { l.choice = {}; }); }

  testing_support::TempDirectory dir;
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports{calc};
  tilink::Link link;
};

TEST_F(ChosenModelTest, ATi92IsFoundByItsOwnReady) {
  const Outcome outcome = Run({"ready"});
  EXPECT_EQ(outcome.out, "TI-92\n");
  EXPECT_FALSE(PcSent(calc, ti92::kCmdVer));
}

// A TI-92 does not answer the newer models' ids: nobody answered.
TEST_F(ChosenModelTest, ANewerModelChosenBeforeATi92FindsNobody) {
  const Outcome outcome = Run({"--model", "89", "--timeout", "0.2", "ready"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err.rfind("voskara: no calculator answered on COM1 ", 0), 0u) << outcome.err;
}

// Asking which model is there ends as any exchange does: nobody answering
// in the time given, or a signal, each with its status, nothing written.
TEST_F(ChosenModelTest, AProbeThatFindsNobodyEndsTheCommand) {
  calc.SetSilent(true);
  const Outcome silent = Run({"--timeout", "0.2", "list"});
  EXPECT_EQ(silent.status, 2);
  EXPECT_EQ(silent.err.rfind("voskara: no calculator answered on COM1 ", 0), 0u) << silent.err;
  EXPECT_NE(silent.err.find(" within 0.2 s\n"), std::string::npos) << silent.err;
  calc.SetIdleTicker([](long polls) {
    if (polls == 50) std::raise(SIGTERM);
  });
  const Outcome outcome = Run({"--timeout", "0", "backup", "all.92B"});
  EXPECT_EQ(outcome.status, 143);
  EXPECT_EQ(outcome.err, "voskara: backup: cancelled by SIGTERM\n");
  EXPECT_EQ(FilesHere(), std::vector<std::string>{});
}

// With no limit nothing ran out: a probe answered by what is no model's
// ready answer finds nobody, and names no time.
TEST_F(ChosenModelTest, AProbeWithNoLimitThatFindsNobodyNamesNoTime) {
  calc.SetSilent(true);
  calc.SendRaw({0x89, ti92::kCmdEot, 0, 0});
  calc.SetIdleTicker([](long polls) {
    if (polls == 20000) std::raise(SIGTERM);  // should it wait after all
  });
  const Outcome outcome = Run({"--timeout", "0", "ready"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "voskara: no calculator answered on COM1 (virtual TI-92)\n");
}

TEST_F(ChosenModelTest, TheModelThatAnswersInsteadIsNamed) {
  calc.SetModel(ti92::Model::kTi89);
  const Outcome outcome = Run({"--model", "92", "ready"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "TI-89\n");
  EXPECT_EQ(outcome.err.rfind("voskara: --model chose the TI-92, but a TI-89 answered\n", 0), 0u) << outcome.err;
}

TEST_F(ChosenModelTest, ATi92TakesNoFlashApplication) {
  WriteBytes("tool.89K", ti92::BuildFlashFile({"tool", ti92::kDeviceTi89, ti92::kFlashAppType, Counting(10)}));
  const Outcome outcome = Run({"send", "tool.89K"});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err, "voskara: tool.89K: the TI-92 takes no Flash applications\n");
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"tool.89K"});
}

}  // namespace

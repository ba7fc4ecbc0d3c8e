// `send` of texts against the virtual calculator of each model on the
// two-wire, Graph Link and USB cables, with no console at all: what
// arrives, the name it goes under and how a bad one is said, and the
// statuses of a text too long and of a refusal.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "command_run.h"
#include "sim/simulated_usb_cable.h"
#include "sim/virtual_ti92.h"
#include "support/files.h"
#include "support/temp_directory.h"
#include "support/text_variable_bytes.h"
#include "ti92/models.h"

namespace {

using Bytes = std::vector<uint8_t>;
using cli_testing::Outcome;
using cli_testing::Words;
using testing_support::TextVariableOf;
using testing_support::WriteFile;

// Runs the whole send command on small files written for each test, then compares its exit status,
// its standard error and what the virtual calculator holds afterwards. Each test is repeated for
// every pairing of model and port listed at the end, and the model is set on the calculator before
// the command runs. The expected wording and names differ between the TI-92 and the newer models,
// so the tests build them from the setting instead of writing them out.
struct Setting {
  ti92::Model model;
  int port;
};

// The order of the members matters: ports is built from calc, and the opener given to link reaches
// calc through the fixture, so calc is declared before both and outlives them.
class TextSendCommandTest : public ::testing::TestWithParam<Setting> {
 protected:
  void SetUp() override {
    calc.SetModel(GetParam().model);
    // A USB cable made here leads to the same calc as the simulated ports, so a test can look at
    // one memory and one list of packets whichever port it runs on.
    link.SetUsbOpener([this](platform::DeviceProblem&) { return std::make_unique<sim::SimulatedUsbCable>(calc); });
  }
  // Automatic, as quill.cfg has it by default: the model is found by its answer.
  Outcome Run(const Words& words) {
    return cli_testing::RunOnPort(link, ports, GetParam().port, words, [](tilink::Link& l) { l.choice = {}; });
  }
  bool Ti92() const { return GetParam().model == ti92::Model::kTi92; }
  // For a TI-92 the line about a sent file names no model, \"sent notes.txt\", while a TI-89 gives
  // \"sent notes.txt to the TI-89\".
  std::string ToModel() const { return Ti92() ? "" : std::string(" to the ") + ti92::FactsOf(GetParam().model).name; }

  testing_support::TempDirectory dir;
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports{calc};
  tilink::Link link;
};

TEST_P(TextSendCommandTest, APcTextAndAnHp48TextArriveAsTheFullScreenSendsThem) {
  WriteFile("notes.txt", "hi\nthere\n");
  WriteFile("prog.48", "\x8C\r\nx");  // the HP-48's alpha, then a line
  const Outcome outcome = Run({"send", "notes.txt", "prog.48"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_NE(outcome.err.find("sent notes.txt" + ToModel() + "\n"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("sent prog.48" + ToModel() + "\n"), std::string::npos) << outcome.err;
  ASSERT_NE(calc.Find("main", "notes"), nullptr);
  // Each line end becomes the two bytes 0x0D 0x20, the last one included, so the text ends with
  // them and no empty line is added after.
  EXPECT_EQ(calc.Find("main", "notes")->contents, TextVariableOf({'h', 'i', 0x0D, 0x20, 't', 'h', 'e', 'r', 'e', 0x0D, 0x20}));
  ASSERT_NE(calc.Find("main", "prog"), nullptr);
  // The carriage return and line feed together count as one line end, and the HP-48's byte 0x8C
  // becomes the calculator's 0x80.
  EXPECT_EQ(calc.Find("main", "prog")->contents, TextVariableOf({0x80, 0x0D, 0x20, 'x'}));
}

TEST_P(TextSendCommandTest, TheNameIsCheckedAsTheNameBoxChecksItForTheModel) {
  WriteFile("notes.txt", "x");
  WriteFile("my notes.txt", "x");
  const std::string model = ti92::FactsOf(GetParam().model).name;
  // The %s in said stands for the model's name, filled in by the loop. The advice to give --name
  // is expected only where the name came from the file. A backslash parts folder from name on the
  // newer models, so work\\n arrives as n in work, but on the TI-92 it is just a character no name
  // may hold.
  struct Case {
    Words words;
    int status;
    const char* said;          // on standard error
    const char* folder = "";   // where the text arrives, when it is sent
    const char* name = "";     // as the calculator's bytes
  } cases[] = {
      {{"send", "notes.txt", "--name", "été"}, 0, "sent notes.txt", "main", "\xE9t\xE9"},
      {{"send", "notes.txt", "--name", "1abc"}, 1, "\"1abc\" is no %s variable name (Begin with a letter)\n"},
      {{"send", "my notes.txt"}, 1, "\"my notes\" is no %s variable name (Letters, digits, _); give one with --name\n"},
      {{"send", "notes.txt", "--name", "abcdefghi"}, 1, "\"abcdefghi\" is no %s variable name (8 characters at most)\n"},
      Ti92() ? Case{{"send", "notes.txt", "--name", "work\\n"}, 1, "\"work\\n\" is no %s variable name (Letters, digits, _)\n"}
             : Case{{"send", "notes.txt", "--name", "work\\n"}, 0, "sent notes.txt", "work", "n"},
  };
  for (const Case& c : cases) {
    // The first case leaves a variable behind, which would make the later checks for an empty
    // memory fail.
    calc.memory().clear();
    const Outcome outcome = Run(c.words);
    std::string said = c.said;
    // Cases that succeed have no %s and are searched for as they stand; their text stops before
    // the model, so it matches with or without one.
    if (const size_t at = said.find("%s"); at != std::string::npos) said.replace(at, 2, model);
    EXPECT_EQ(outcome.status, c.status) << c.words.back() << outcome.err;
    EXPECT_NE(outcome.err.find(said), std::string::npos) << outcome.err;
    if (c.status == 0) {
      EXPECT_NE(calc.Find(c.folder, c.name), nullptr) << c.words.back();
    } else {
      EXPECT_TRUE(calc.memory().empty()) << c.words.back();
    }
  }
}

TEST_P(TextSendCommandTest, ATextTooLongIsAFileFaultAndTheNextFileStillGoes) {
  WriteFile("big.txt", std::string(70000, 'a'));
  WriteFile("small.txt", "x");
  const Outcome outcome = Run({"send", "big.txt", "small.txt"});
  // The fault of the first file decides the status even though the second one is sent: 70,000
  // bytes are over the 65,524 allowed.
  EXPECT_EQ(outcome.status, 4);
  EXPECT_NE(outcome.err.find("big.txt: too long for a TEXT variable (at most 65524 bytes)\n"), std::string::npos)
      << outcome.err;
  EXPECT_EQ(calc.Find("main", "big"), nullptr);
  EXPECT_NE(calc.Find("main", "small"), nullptr);
}

// The refused name as the user gave it: UTF-8, not the calculator's bytes.
TEST_P(TextSendCommandTest, ARefusalIsStatus3WithItsReason) {
  WriteFile("notes.txt", "x");
  // The message begins with the variable's name, not the file's: notes, without .txt, or whatever
  // --name gave.
  const struct {
    Words words;
    const char* said;
  } cases[] = {{{"send", "notes.txt"}, "voskara: notes: refused by the calculator: out of memory\n"},
               {{"send", "notes.txt", "--name", "\u00E9t\u00E9"},
                "voskara: \u00E9t\u00E9: refused by the calculator: out of memory\n"}};
  for (const auto& c : cases) {
    // Asked for again in each round, since both sends have to be refused.
    calc.RefuseNextVariables(1);
    const Outcome outcome = Run(c.words);
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    EXPECT_TRUE(calc.memory().empty());
  }
}

// The model given, so the text's own readiness check is what waits.
TEST_P(TextSendCommandTest, ASignalWhileTheCalculatorIsSilentCancels) {
  WriteFile("notes.txt", "x");
  calc.SetSilent(true);
  // With --timeout 0 there is no limit to end the wait, so the signal raised at the 50th idle poll
  // is what ends it.
  calc.SetIdleTicker([](long polls) {
    if (polls == 50) std::raise(SIGTERM);
  });
  const Outcome outcome = Run({"--timeout", "0", "--model", ti92::FactsOf(GetParam().model).option, "send", "notes.txt"});
  // 128 plus 15, the number of SIGTERM.
  EXPECT_EQ(outcome.status, 143);
  EXPECT_EQ(outcome.err, "voskara: notes.txt: cancelled by SIGTERM\n");
  EXPECT_TRUE(calc.memory().empty());
  // The second byte of a packet is its command, so nothing of the text itself may have gone out.
  for (const Bytes& packet : calc.packetsFromPc()) EXPECT_EQ(packet[1], 0x68) << "only the readiness check";
}

TEST_P(TextSendCommandTest, OneNameForSeveralTextsIsAUsageErrorAndNothingGoes) {
  WriteFile("a.txt", "x");
  WriteFile("b.txt", "y");
  const Outcome outcome = Run({"send", "a.txt", "b.txt", "--name", "same"});
  EXPECT_EQ(outcome.status, 1);
  // Not even the question of which model is there is sent, though the choice is automatic: the
  // arguments are checked before the calculator is spoken to.
  EXPECT_TRUE(calc.packetsFromPc().empty());
}

TEST_P(TextSendCommandTest, CharactersWithoutTheModelsFormAreAWarning) {
  WriteFile("eur.txt", "1 \xE2\x82\xAC");
  const Outcome outcome = Run({"send", "eur.txt"});
  EXPECT_EQ(outcome.status, 0);
  // Said of the file, as every line of a send is, just before it is sent.
  const std::string form = std::string("no ") + ti92::FactsOf(GetParam().model).name + " form";
  // The euro sign is three bytes of UTF-8 but counts as one character and becomes a single
  // question mark. The status stays 0, for the file still goes.
  EXPECT_NE(outcome.err.find("voskara: eur.txt: 1 character has " + form + "; sent as ?\nsent eur.txt" + ToModel() + "\n"),
            std::string::npos)
      << outcome.err;
  EXPECT_EQ(calc.Find("main", "eur")->contents, TextVariableOf({'1', ' ', '?'}));
}

std::string SettingName(const ::testing::TestParamInfo<Setting>& info) {
  const int port = info.param.port;
  // GoogleTest takes only letters, digits and underscores in these names and needs each to be
  // different, so both the model and the cable are part of them.
  return std::string("TI") + ti92::FactsOf(info.param.model).option + "_" +
         (port == 10 ? std::string("Usb") : testing_support::CableNameOfPort(port));
}

INSTANTIATE_TEST_SUITE_P(ModelsAndCables, TextSendCommandTest,
                         ::testing::Values(Setting{ti92::Model::kTi92, 1}, Setting{ti92::Model::kTi92, 6},
                                           Setting{ti92::Model::kTi92, 10}, Setting{ti92::Model::kTi92Plus, 1},
                                           Setting{ti92::Model::kTi92Plus, 6}, Setting{ti92::Model::kTi92Plus, 10},
                                           Setting{ti92::Model::kTi89, 1}, Setting{ti92::Model::kTi89, 6},
                                           Setting{ti92::Model::kTi89, 10}),
                         SettingName);

}  // namespace

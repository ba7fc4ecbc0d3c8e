// The commands that ask the calculator for something, against the virtual
// TI-92 on every cable with no console at all: what each writes and prints,
// and the status of each way it can end.
#include "cli/calculator_commands.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "command_run.h"
#include "sim/simulated_ports.h"
#include "sim/simulated_usb_cable.h"
#include "sim/variable_file.h"
#include "sim/virtual_ti92.h"
#include "platform/utf8.h"
#include "support/bytes.h"
#include "support/files.h"
#include "support/raw_packets.h"
#include "support/sim_cable.h"
#include "support/temp_directory.h"
#include "ti92/backup_file.h"
#include "tilink/cable.h"
#include "transfer/screen_picture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Words = std::vector<std::string>;
using testing_support::FilesHere;
using testing_support::ReadBytes;

using cli_testing::Outcome;

// The bytes run 1, 8, 15 and so on, wrapping at 256: k = 37 gives 260, stored as 4. As 7 is odd,
// the pattern repeats after 256 bytes and no sooner, so a lost or moved byte shows in a
// comparison.
Bytes Counting(size_t n) {
  Bytes b(n);
  for (size_t k = 0; k < n; ++k) b[k] = static_cast<uint8_t>(k * 7 + 1);
  return b;
}

// The parameter is the number of the port the cable sits on, 10 standing for USB. A test gets its
// own directory, calculator and link, and names its files relative to the current directory. calc
// has to stay declared ahead of ports, which is built on it.
class CalculatorCommandTest : public ::testing::TestWithParam<int> {
 protected:
  // The words after the port switch of the test's cable.
  Outcome Run(const Words& words, bool errIsTerminal = false) {
    return cli_testing::RunOnPort(link, ports, GetParam(), words, nullptr, errIsTerminal);
  }

  testing_support::TempDirectory dir;
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports{calc};
  tilink::Link link;
  // work\s stands between main's two variables, so a listing grouped by folder differs from this
  // order, while the files of a get or a receive can be compared with it index by index.
  std::vector<sim::Variable> vars = {{"main", "prog1", 0x12, Counting(300)},
                                     {"work", "s", 0x0C, Counting(20)},
                                     {"main", "x", 0x00, {1, 2, 3}}};

  void SetUp() override {
    // The other cables go through ports; USB has an opener of its own, which puts a new cable on
    // the same calculator at each opening.
    link.SetUsbOpener([this](platform::DeviceProblem&) { return std::make_unique<sim::SimulatedUsbCable>(calc); });
    // A copy, so a test can clear the calculator's memory and still compare with vars.
    calc.memory() = vars;
  }
};

TEST_P(CalculatorCommandTest, ReadyWhenTheCalculatorAnswers) {
  const Outcome outcome = Run({"ready"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "TI-92\n");
  EXPECT_EQ(outcome.err.rfind("A TI-92 answers on ", 0), 0u) << outcome.err;
}

TEST_P(CalculatorCommandTest, NoCalculatorAnsweringIsStatus2) {
  calc.SetSilent(true);
  // The value of the timeout has to come back in the message as typed. The empty directory matters
  // most for screen, which must not leave a picture file behind when no picture came.
  for (const char* command : {"ready", "list", "screen"}) {
    const Outcome outcome = Run({"--timeout", "0.2", command});
    EXPECT_EQ(outcome.status, 2) << command;
    EXPECT_EQ(outcome.err.rfind("voskara: no calculator answered on ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(" within 0.2 s\n"), std::string::npos) << outcome.err;
    EXPECT_EQ(FilesHere(), std::vector<std::string>{}) << command;
  }
}

TEST_P(CalculatorCommandTest, ListsEveryVariableOneALine) {
  const Outcome plain = Run({"list"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  // main\x comes before work\s although the memory holds it last: the variables are grouped by
  // folder.
  EXPECT_EQ(plain.out, "main\tprog1\tP\t300\nmain\tx\tE\t3\nwork\ts\tS\t20\n");
  const Outcome json = Run({"list", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out,
            "{\"folder\":\"main\",\"name\":\"prog1\",\"type\":\"P\",\"size\":300}\n"
            "{\"folder\":\"main\",\"name\":\"x\",\"type\":\"E\",\"size\":3}\n"
            "{\"folder\":\"work\",\"name\":\"s\",\"type\":\"S\",\"size\":20}\n");
}

TEST_P(CalculatorCommandTest, GetsEachVariableAsTheCalculatorHoldsIt) {
  // prog1 is given without a folder and is found in main. The missing name stands ahead of main\x
  // to show that the names after it are still fetched, though the run then ends with 3.
  const Outcome outcome = Run({"get", "prog1", "work\\s", "nothere", "main\\x"});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.out, "prog1.92P\ns.92S\nx.92E\n");
  EXPECT_NE(outcome.err.find("voskara: nothere: the calculator has no such variable\n"), std::string::npos) << outcome.err;
  // Each file holds the variable as the calculator holds it.
  const std::string files[] = {"prog1.92P", "s.92S", "x.92E"};
  for (size_t k = 0; k < vars.size(); ++k) {
    sim::Variable got;
    ASSERT_TRUE(sim::ReadVariableFile(files[k], got)) << files[k];
    EXPECT_EQ(got, vars[k]) << files[k];
  }
}

// A TI-89's preview is of its 160x100 screen: 13 rows of 40, whatever the
// rest of the screen memory holds.
TEST_P(CalculatorCommandTest, ATi89PreviewIsOfItsShownScreenOnly) {
  calc.SetModel(ti92::Model::kTi89);
  // A row of the screen memory is 30 bytes, 240 pixels, with the leftmost pixel in the high bit.
  // Byte 19 thus covers columns 152 to 159, and its lowest bit is column 159.
  Bytes pixels(sim::kScreenBytes, 0);
  pixels[0] = 0x80;            // (0,0)
  pixels[19 + 30 * 99] = 0x01;  // (159,99), the last shown pixel
  pixels[20] = 0xFF;           // (160..167,0): beside the shown screen
  pixels[30 * 100] = 0xFF;     // row 100: below it
  calc.SetScreen(pixels);
  const Outcome outcome = Run({"--model", "89", "screen", "--preview"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // A cell is 2 by 4 dots and a dot stands for 2 by 2 pixels, so 160 / 4 gives 40 cells and 100 /
  // 8, rounded up, 13 rows. Pixel (0,0) is the upper left dot, bit 0x01. Pixel (159,99) lies in
  // cell 39 of row 12, 3 across and 3 down within it: the right-hand dot of the second line, bit
  // 0x10.
  const std::u32string blank(40, U'\u2800');
  std::u32string first = blank, last = blank;
  first[0] = U'\u2801';
  last[39] = U'\u2810';
  std::string preview = "SCREEN01.png\n";
  for (size_t row = 0; row < 13; ++row) {
    for (char32_t c : row == 0 ? first : row == 12 ? last : blank) platform::AppendUtf8(preview, c);
    preview += '\n';
  }
  EXPECT_EQ(outcome.out, preview);
}

// A name no variable can have stops the command before the calculator is
// asked anything, even beside names that could be fetched.
TEST_P(CalculatorCommandTest, AnImpossibleNameIsAUsageErrorAndNothingGoes) {
  // `fault` is the reason the message gives in brackets. The nine letters of abcdefghi are one too
  // many, and a backslash needs a name on both sides of it.
  struct Case {
    std::string name, fault;
  } cases[] = {
      {"", "Type a name"},
      {"1abc", "Begin with a letter"},
      {"abcdefghi", "8 characters at most"},
      {"main\\", "Type a name"},
      {"\\prog1", "Type a folder"},
      {"a\\b\\c", "Letters, digits, _"},
      {"pro g", "Letters, digits, _"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run({"get", "prog1", c.name});
    EXPECT_EQ(outcome.status, 1) << c.name;
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
              "voskara: \"" + c.name + "\" is no variable name (" + c.fault + ")")
        << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.name;
  }
  // Looked at after all the runs. prog1, which the calculator does hold, stood first in each, so a
  // command that checked the names one by one while fetching would have sent packets by now.
  EXPECT_TRUE(calc.packetsFromPc().empty());
  EXPECT_TRUE(FilesHere().empty());
}

TEST_P(CalculatorCommandTest, TheScreenIntoTheNextFreePng) {
  Bytes pixels = Counting(sim::kScreenBytes);
  calc.SetScreen(pixels);
  // This takes the first automatic name, so the screen has to go into SCREEN02.png.
  testing_support::WriteFile("SCREEN01.png", "old");
  const Outcome outcome = Run({"screen", "--preview"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  std::string preview = "SCREEN02.png\n";
  // The expected rows come from BraillePreview itself, so this checks that the command prints the
  // file's name and then those rows, not how pixels become dots; the TI-89 test above has the dots
  // written out.
  for (const std::u32string& row : transfer::BraillePreview(pixels)) {
    for (char32_t c : row) platform::AppendUtf8(preview, c);
    preview += '\n';
  }
  EXPECT_EQ(outcome.out, preview);
  EXPECT_EQ(ReadBytes("SCREEN02.png"), transfer::EncodeScreenPng(pixels));
  const Outcome named = Run({"screen", "shot.png"});
  EXPECT_EQ(named.out, "shot.png\n");
  EXPECT_EQ(named.err, "received the screen into shot.png\n");
  EXPECT_EQ(ReadBytes("shot.png"), transfer::EncodeScreenPng(pixels));
}

// A screen whose checksum is wrong is kept as it came, and the status says so.
TEST_P(CalculatorCommandTest, ADamagedScreenIsStoredAndStatus5) {
  // The picture still counts as a result: the file is written and its name printed, and status 5
  // tells a script not to rely on it. No screen was set, so the pixels are those of DefaultScreen.
  calc.SetDamagedAnswers(true);
  const Outcome outcome = Run({"screen"});
  EXPECT_EQ(outcome.status, 5);
  EXPECT_EQ(outcome.out, "SCREEN01.png\n");
  EXPECT_NE(outcome.err.find("voskara: SCREEN01.png: arrived damaged (checksum); stored as it came\n"), std::string::npos)
      << outcome.err;
  EXPECT_EQ(ReadBytes("SCREEN01.png"), transfer::EncodeScreenPng(sim::DefaultScreen()));
}

TEST_P(CalculatorCommandTest, TheWholeMemoryIntoABackupFile) {
  const ti92::Backup backup{"1.11", Counting(5000)};
  calc.SetBackupImage(backup.romVersion, backup.memory);
  const Outcome outcome = Run({"backup", "all.92B"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "all.92B\n");
  EXPECT_EQ(outcome.err, "received the backup (5,000 bytes, ROM 1.11) into all.92B\n");
  EXPECT_EQ(ReadBytes("all.92B"), ti92::BuildBackupFile(backup));
}

// On a terminal the wait and the progress stand on one line, which is gone
// before anything is written to standard output (the same terminal) or a
// last line is said.
TEST_P(CalculatorCommandTest, OnATerminalTheProgressLineGoesFirst) {
  calc.SetBackupImage("1.11", Counting(3000));
  struct Case {
    Words words;
    std::string progress, last;
  };
  // screen and get show their total from the start, 3,840 and 300 bytes, while the backup line
  // counts without one. list has no last line, so nothing may follow its cleared progress line.
  const Case cases[] = {{{"list"}, "\rreading the variable list  ", ""},
                        {{"screen", "s.png"}, "\rreceiving the screen  0 / 3,840 bytes", "received the screen into s.png\n"},
                        {{"get", "prog1"}, "\rgetting main\\prog1  0 / 300 bytes", "got main\\prog1 (300 bytes) into prog1.92P\n"},
                        {{"backup", "b.92B"}, "\rreceiving the backup  0 bytes", "received the backup (3,000 bytes, ROM 1.11) into b.92B\n"}};
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.words, true);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err.rfind("\rwaiting for the calculator on ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(c.progress), std::string::npos) << outcome.err;
    // A carriage return goes back to the start of the line, so what follows the last one is what
    // was written there at the end: the closing message alone or, for list, nothing.
    const std::string end = outcome.err.substr(outcome.err.find_last_of('\r') + 1);
    EXPECT_EQ(end, c.last) << "nothing of the progress line stands: " << outcome.err;
  }
}

// A damaged block is said as what it is, and nothing is written.
TEST_P(CalculatorCommandTest, ADamagedBackupIsStatus5AndNoFile) {
  // The second block is the flagged one, and the message counts blocks from 1. Unlike a damaged
  // screen, which is kept, a backup with a bad block leaves no file and no name on standard
  // output.
  calc.SetDamagedBackup({{10, Counting(10), false}, {10, Counting(10), true}});
  const Outcome outcome = Run({"backup", "all.92B"});
  EXPECT_EQ(outcome.status, 5);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "voskara: backup: arrived damaged (block 2: checksum); nothing was written\n");
  EXPECT_EQ(FilesHere(), std::vector<std::string>{});
}

// Each stop is said under the command typed, get's too, whose first step
// reads the list.
TEST_P(CalculatorCommandTest, ASignalCancelsAndLeavesNothing) {
  struct Case {
    int signal;
    std::vector<std::string> words;
    int status;
    std::string err;
  };
  // The statuses are 128 plus the signal's number, as shells report them: 128 + 15 = 143 for
  // SIGTERM and 128 + 2 = 130 for SIGINT.
  const Case cases[] = {{SIGTERM, {"backup", "all.92B"}, 143, "voskara: backup: cancelled by SIGTERM\n"},
                        {SIGINT, {"backup", "all.92B"}, 130, "voskara: backup: cancelled by SIGINT\n"},
                        {SIGTERM, {"get", "prog1"}, 143, "voskara: get: cancelled by SIGTERM\n"},
                        {SIGTERM, {"list"}, 143, "voskara: list: cancelled by SIGTERM\n"}};
  // With no answer coming and --timeout 0, the command is still waiting when the signal arrives,
  // so it is the signal that ends the run.
  calc.SetSilent(true);
  for (const Case& c : cases) {
    // The signal is raised from inside the wait, at idle poll 50, when the command must have its
    // handler in place: with the default action SIGTERM would end the test program itself. The
    // ticker is set anew in each round because it refers to that round's case.
    calc.SetIdleTicker([&c](long polls) {
      if (polls == 50) std::raise(c.signal);
    });
    std::vector<std::string> words = {"--timeout", "0"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const Outcome outcome = Run(words);
    EXPECT_EQ(outcome.status, c.status) << c.words[0];
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{});
  }
}

TEST_P(CalculatorCommandTest, ASendGoesOnAfterARefusalAndEndsWithItsStatus) {
  // The memory is emptied once the files are written, so what Find returns later can have come
  // from the send alone.
  for (const sim::Variable& v : vars) ASSERT_TRUE(sim::WriteVariableFile(".", v));
  calc.memory().clear();
  // The refusal falls on prog1.92P, the first to go. x.92E must still arrive, and the run ends
  // with 3 although its last file went well.
  calc.RefuseNextVariables(1);
  const Outcome outcome = Run({"send", "prog1.92P", "x.92E"});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_NE(outcome.err.find("refused by the calculator: out of memory"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("sent x.92E\n"), std::string::npos) << outcome.err;
  ASSERT_NE(calc.Find("main", "x"), nullptr);
  EXPECT_EQ(*calc.Find("main", "x"), vars[2]);
  EXPECT_EQ(calc.Find("main", "prog1"), nullptr);
}

TEST_P(CalculatorCommandTest, AReceiveStoresWhatTheCalculatorSends) {
  // The calculator starts this transfer itself. The files are named by variable and type, without
  // the folder, and printed in the order of arrival, so s.92S comes second here and not last as in
  // a list.
  calc.QueueSend(vars);
  const Outcome outcome = Run({"receive"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "prog1.92P\ns.92S\nx.92E\n");
  const std::string files[] = {"prog1.92P", "s.92S", "x.92E"};
  for (size_t k = 0; k < vars.size(); ++k) {
    sim::Variable got;
    ASSERT_TRUE(sim::ReadVariableFile(files[k], got)) << files[k];
    EXPECT_EQ(got, vars[k]) << files[k];
  }
}

// A packet a grouped file's record cannot hold ends the receive, and the
// warning names the file, as a send's warnings name theirs.
TEST_P(CalculatorCommandTest, AGroupedReceivesWarningNamesItsFile) {
  using testing_support::Cat;
  // A record's length has two bytes and so ends at 65535. The data packet alone would take 4
  // header bytes, 65530 of data and 2 of checksum: 65536, one too many. Just its header is said,
  // so the length in it must be enough to end the receive.
  const Bytes var = testing_support::RawVar("main\\x", 0x00, 65526);
  testing_support::Say(calc, {var, Cat({testing_support::RawAck(), {0x89, 0x15, 0xFA, 0xFF}})});  // D = 65530
  const Outcome outcome = Run({"receive", "--grouped", "big.92_"});
  EXPECT_NE(outcome.err.find("voskara: big.92_: Packet too long for a grouped file\n"), std::string::npos)
      << outcome.err;
}

// A name of the calculator's own letters ("été", its bytes E9 74 E9) is
// printed in UTF-8 by every command, and a JSON string holds it escaped
// where JSON wants it. Standard error is a terminal, so the progress
// lines, which name what goes, are printed too.
TEST_P(CalculatorCommandTest, EveryCalculatorNameIsPrintedInUtf8) {
  const sim::Variable ete{"main", "\xE9t\xE9", 0x12, {1, 2, 3}};
  const sim::Variable quoted{"main", "a\"\\\x01", 0x00, {4}};  // a hostile calculator's
  struct Case {
    Words words;
    std::vector<sim::Variable> held, queued;  // the calculator's memory, what it sends
    int status;
    std::string out;
    std::vector<std::string> err;  // each somewhere on standard error
  };
  const Case cases[] = {
      {{"list"}, {ete}, {}, 0, "main\t\u00E9t\u00E9\tP\t3\n", {}},
      {{"list", "--json"}, {ete, quoted}, {}, 0,
       "{\"folder\":\"main\",\"name\":\"\u00E9t\u00E9\",\"type\":\"P\",\"size\":3}\n"
       "{\"folder\":\"main\",\"name\":\"a\\\"\\\\\\u0001\",\"type\":\"E\",\"size\":1}\n",
       {}},
      {{"get", "\u00E9t\u00E9"}, {ete}, {}, 0, "\u00E9t\u00E9.92P\n",
       {"\rgetting main\\\u00E9t\u00E9  0 / 3 bytes", "got main\\\u00E9t\u00E9 (3 bytes) into \u00E9t\u00E9.92P\n"}},
      {{"receive"}, {}, {ete}, 0, "\u00E9t\u00E9.92P\n",
       {"\rreceiving \u00E9t\u00E9.92P  0 / 3 bytes", "received \u00E9t\u00E9.92P (3 bytes)\n"}},
      {{"send", "sent.92P"}, {}, {}, 0, "", {"\rsending main\\\u00E9t\u00E9  ", "sent sent.92P\n"}},
      {{"receive", "--grouped", "rec.92_"}, {}, {ete}, 0, "rec.92_\n",
       {"\rreceiving \u00E9t\u00E9  0 / 3 bytes", "received \u00E9t\u00E9 (3 bytes)\n"}},
      {{"send", "rec.92_"}, {}, {}, 0, "", {"\rsending main\\\u00E9t\u00E9  0 / 3 bytes", "sent rec.92_\n"}},
      {{"send", "sent.92P"}, {}, {}, 3, "", {"voskara: main\\\u00E9t\u00E9: refused by the calculator: out of memory\n"}},
  };
  testing_support::WriteBytes("sent.92P", sim::EncodeVariableFile(ete));
  for (const Case& c : cases) {
    // The memory is set afresh so that a variable sent in one case is gone in the next. The
    // refusal is armed just for the case that expects status 3; armed sooner, it would hit an
    // earlier send.
    calc.memory() = c.held;
    if (!c.queued.empty()) calc.QueueSend(c.queued);
    if (c.status == 3) calc.RefuseNextVariables(1);
    const Outcome outcome = Run(c.words, true);
    // get and receive both make this file, so it is removed to leave the name free for the next
    // case. Where there is no such file, remove does nothing.
    std::filesystem::remove("\u00E9t\u00E9.92P");
    EXPECT_EQ(outcome.status, c.status) << c.words[0] << outcome.err;
    EXPECT_EQ(outcome.out, c.out) << c.words[0];
    for (const std::string& line : c.err) EXPECT_NE(outcome.err.find(line), std::string::npos) << line << " in " << outcome.err;
    EXPECT_TRUE(platform::IsValidUtf8(outcome.err)) << outcome.err;
  }
}

// The test framework adds this to the test's name, so it has to be unique among the parameters and
// made of letters, digits or underscores.
std::string CableName(const ::testing::TestParamInfo<int>& cable) {
  return cable.param == 10 ? std::string("Usb") : testing_support::CableNameOfPort(cable.param);
}

INSTANTIATE_TEST_SUITE_P(Cables, CalculatorCommandTest, ::testing::Values(1, 5, 6, 10), CableName);

}  // namespace

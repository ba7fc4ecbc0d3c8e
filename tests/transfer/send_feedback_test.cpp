// What the variable, group, '@' and grouped sends tell the user: the status
// row against an accepting, a refusing, a busy and a silent calculator;
// refusals honoured; damaged files named in a box instead of sent; header
// warnings shown again after the send.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screens/sends.h"
#include "support/bytes.h"
#include "file_images.h"
#include "group_file_image.h"
#include "kit/status_row.h"
#include "sim/variable_file.h"
#include "sim_transfer_fixture.h"
#include "support/files.h"
#include "transfer/receive_grouped.h"
#include "screens/receives.h"

using namespace transfer;
using namespace testing_support;
using sim::Variable;

namespace {

using SendProcedure = void (*)(tilink::Link&, platform::ByteFile&);

struct FileKind {
  const char* what;
  SendProcedure send;
  std::vector<uint8_t> file;
  size_t variables;
};

const std::vector<FileKind>& Kinds() {
  static const std::vector<FileKind> kinds = {
      {"variable", screens::SendVariableFile, sim::EncodeVariableFile({"main", "prog1", 0x12, Counting(300)}), 1},
      {"group", screens::SendGroupFile,
       GroupFileImage({GroupItem::Folder("main"), {"a", 0x00, Counting(10)}, {"b", 0x00, {4}},
                       GroupItem::Folder("work"), {"c", 0x04, {5, 6}}}),
       3},
      {"'@'", screens::SendAtVariableFile,
       Cat({kAtHeader, AtRecord(0x0B, "t", {'a', 'b', 'c'}), kGoOn, AtRecord(0x00, "u", {1}), kStop}), 2},
      {"grouped", screens::SendGroupedFile,
       Recording({{"main", "a", 0x00, Counting(10)}, {"work", "b", 0x00, {2, 3}}}), 2},
  };
  return kinds;
}

std::string Padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

class SendFeedbackTest : public SimTransferTest {
 protected:
  void Send(SendProcedure send, const std::vector<uint8_t>& bytes, const std::string& name = "f") {
    WriteBytes(name, bytes);
    platform::ByteFile file;
    file.OpenForReading(name);
    send(link, file);
  }

  std::vector<uint8_t> CommandsSent() {
    std::vector<uint8_t> commands;
    for (const auto& packet : calc.packetsFromPc()) commands.push_back(packet[1]);
    return commands;
  }

  std::string PortText() const {
    return testing_support::IsParallelPort(GetParam()) ? "LPT1 (virtual TI-92)" : "COM1 (virtual TI-92)";
  }
};

TEST_P(SendFeedbackTest, FinalLineForEachCalculator) {
  struct Calculator {
    const char* what;
    std::function<void(sim::VirtualTi92&)> setUp;
    std::vector<std::string> finals;  // one for each file kind, in order
  };
  const Calculator calculators[] = {
      {"accepting", [](sim::VirtualTi92&) {},
       {"Sent main\\prog1 (300 bytes)", "Sent 3 variables (13 bytes)", "Sent 2 variables (8 bytes)",
        "Sent 2 variables (12 bytes)"}},
      {"busy", [](sim::VirtualTi92& c) { c.SetBusy(true); },
       {"Sent main\\prog1 (300 bytes)", "Sent 3 variables (13 bytes)", "Sent 2 variables (8 bytes)",
        "Sent 2 variables (12 bytes)"}},
      {"refusing", [](sim::VirtualTi92& c) { c.RefuseNextVariables(5, {0x03}); },
       {"The TI-92 refused main\\prog1: out of memory",
        "Sent 0 of 3 variables; the TI-92 refused work\\c: out of memory",
        "Sent 0 of 2 variables; the TI-92 refused u: out of memory",
        "Sent 0 of 2 variables; the TI-92 refused work\\b: out of memory"}},
      {"silent", [](sim::VirtualTi92& c) { c.SetSilent(true); },
       {"Stopped by a key after 0 of 1 variable", "Stopped by a key after 0 of 3 variables",
        "Stopped by a key after 0 of 2 variables", "Stopped by a key after 0 of 2 variables"}},
  };
  for (const Calculator& c : calculators) {
    for (size_t k = 0; k < Kinds().size(); ++k) {
      const FileKind& kind = Kinds()[k];
      FreshCalculator();
      c.setUp(calc);
      std::string waiting;
      calc.SetIdleHandler(
          [&] {
            waiting = ShownRow(25);
            waiting.erase(waiting.find_last_not_of(' ') + 1);
            terminal.PushAfterPolls(1, platform::InputEvent::Char('q'));
          },
          200);
      link.ClearStop();
      Send(kind.send, kind.file);
      EXPECT_EQ(Row(25), Padded(c.finals[k])) << c.what << " " << kind.what;
      if (std::string(c.what) == "silent") {
        EXPECT_EQ(waiting, "Waiting for the TI-92 on " + PortText() + " \u2013 any key stops") << kind.what;
        EXPECT_TRUE(console.KeyWaiting()) << "the key stays for the selector";
        console.DiscardWaitingKeys();
      }
    }
  }
}

TEST_P(SendFeedbackTest, TheLastCountStandsWhenTheVariableArrives) {
  // The clock stands still, so every count after the first comes too soon;
  // the last one shows all the same.
  const char* rows[] = {"Sending main\\prog1: 300 of 300 bytes  100%", "Sending main\\a: 10 of 10 bytes  100%",
                        "Sending t: 3 of 3 bytes  100%", "Sending main\\a: 10 of 10 bytes  100%"};
  for (size_t k = 0; k < Kinds().size(); ++k) {
    FreshCalculator();
    std::string seen;
    calc.SetOnStored([&](const Variable&) {
      if (seen.empty()) seen = Row(25);
    });
    kit::SetStatusClock([] { return std::chrono::steady_clock::time_point{}; });
    Send(Kinds()[k].send, Kinds()[k].file);
    EXPECT_EQ(seen, Padded(rows[k])) << Kinds()[k].what;
  }
}

TEST_P(SendFeedbackTest, AFinalLineSaysHowLongTheSendTookAndHowFast) {
  // Each variable takes 2.1 s by the status row's clock; a send shorter
  // than a second says nothing of its speed.
  struct Case {
    size_t kind;
    int msPerVariable;
    const char* final;
  } cases[] = {
      {0, 2100, "Sent main\\prog1 (300 bytes) in 2.1 s, 143 bytes/s"},
      {1, 2100, "Sent 3 variables (13 bytes) in 6.3 s, 2 bytes/s"},
      {0, 900, "Sent main\\prog1 (300 bytes)"},
  };
  for (const Case& c : cases) {
    FreshCalculator();
    std::chrono::steady_clock::time_point now{};
    kit::SetStatusClock([&now] { return now; });
    calc.SetOnStored([&](const Variable&) { now += std::chrono::milliseconds{c.msPerVariable}; });
    Send(Kinds()[c.kind].send, Kinds()[c.kind].file);
    EXPECT_EQ(Row(25), Padded(c.final)) << Kinds()[c.kind].what;
  }
}

TEST_P(SendFeedbackTest, ARefusedGroupVariableIsPassedOverAndTheOthersArrive) {
  // The calculator refuses the second of three variables only.
  calc.SetOnStored([&](const Variable&) {
    if (calc.memory().size() == 1) calc.RefuseNextVariables(1, {0x02});
  });
  Send(screens::SendGroupFile, Kinds()[1].file);
  EXPECT_EQ(calc.memory(), (std::vector<Variable>{{"main", "a", 0x00, Counting(10)}, {"work", "c", 0x04, {5, 6}}}));
  // No DATA after the refusal: VAR, ACK of the refusal, EOT.
  EXPECT_EQ(CommandsSent(), (std::vector<uint8_t>{0x06, 0x56, 0x15, 0x92, 0x06, 0x56, 0x92, 0x06, 0x56, 0x15, 0x92}));
  EXPECT_EQ(calc.timeouts(), 0);
  EXPECT_FALSE(calc.sending());
  EXPECT_EQ(Row(25), Padded("Sent 2 of 3 variables; the TI-92 refused main\\b: skipped by its user"));
}

TEST_P(SendFeedbackTest, AKeyAfterTheFirstVariableCountsWhatWasSent) {
  // The calculator goes quiet once it holds the first variable; the user
  // gives up with a key, and the rest of the send runs through.
  for (size_t k : {1, 3}) {  // the group and the grouped file
    FreshCalculator();
    calc.SetOnStored([&](const Variable&) { calc.SetSilent(true); });
    calc.SetIdleHandler([&] { terminal.PushAfterPolls(1, platform::InputEvent::Char('q')); }, 200);
    link.ClearStop();
    Send(Kinds()[k].send, Kinds()[k].file);
    EXPECT_EQ(calc.memory().size(), 1u) << Kinds()[k].what;
    const std::string total = std::to_string(Kinds()[k].variables);
    EXPECT_EQ(Row(25), Padded("Stopped by a key after 1 of " + total + " variables")) << Kinds()[k].what;
    console.DiscardWaitingKeys();
  }
}

TEST_P(SendFeedbackTest, ARefusalStoppedOnTheCalculatorEndsTheWholeSend) {
  const std::vector<uint8_t> commandsAfterOneVar = {0x06, 0x56};
  for (size_t k = 0; k < Kinds().size(); ++k) {
    FreshCalculator();
    calc.RefuseNextVariables(1, {0x01});
    Send(Kinds()[k].send, Kinds()[k].file);
    EXPECT_EQ(CommandsSent(), commandsAfterOneVar) << Kinds()[k].what;
    EXPECT_TRUE(calc.memory().empty()) << Kinds()[k].what;
    EXPECT_NE(Row(25).find("stopped on the TI-92"), std::string::npos) << Kinds()[k].what;
  }
}

TEST_P(SendFeedbackTest, DamagedFilesAreNamedInABoxAndNotSent) {
  std::vector<uint8_t> cutShort = sim::EncodeVariableFile({"main", "v", 0, Counting(300)});
  cutShort.resize(200);
  std::vector<uint8_t> offsetOutside = sim::EncodeVariableFile({"main", "v", 0, {1}});
  offsetOutside[60] = 0xF0;
  std::vector<uint8_t> groupShort = GroupFileImage({{"a", 0x00, Counting(10)}});
  groupShort.resize(groupShort.size() - 3);
  std::vector<uint8_t> groupBackwards = GroupFileImage({{"a", 0x00, {1}}, {"b", 0x00, {2}}});
  groupBackwards[76] = 0x10;  // the second entry's offset
  std::vector<uint8_t> recordCut = Recording({{"main", "a", 0x00, Counting(10)}});
  recordCut.resize(30);
  struct Case {
    SendProcedure send;
    const char* name;
    std::vector<uint8_t> file;
    const char* fault;
  } cases[] = {
      {screens::SendVariableFile, "short.92S", Zeros(4), "short.92S ends at byte 4; its header needs 82"},
      {screens::SendVariableFile, "cut.92P", cutShort, "cut.92P ends at byte 200; its header says 388"},
      {screens::SendVariableFile, "head.92P", Cat({Bytes("**TI92**"), Zeros(74)}),
       "head.92P: its header's file size 0 leaves no room for data at byte 0"},
      {screens::SendVariableFile, "far.92P", offsetOutside, "far.92P ends at byte 89; its header puts the data at byte 240"},
      {screens::SendGroupFile, "g.92G", Zeros(50), "g.92G ends at byte 50; its header needs 66"},
      {screens::SendGroupFile, "g.92G", groupShort, "g.92G ends at byte 95; its table points to byte 98"},
      {screens::SendGroupFile, "g.92G", groupBackwards, "g.92G: its table goes back from byte 98 to byte 16"},
      {screens::SendAtVariableFile, "a.92@", Zeros(20), "a.92@ ends at byte 20; its header needs 58"},
      {screens::SendAtVariableFile, "a.92@", Cat({kAtHeader, {0x00, 0x01, 'x', 0, 0, 20}, Counting(5)}),
       "a.92@ ends at byte 69; record 1 needs 84"},
      {screens::SendGroupedFile, "e.92_", {}, "e.92_ is empty: it holds no records"},
      {screens::SendGroupedFile, "c.92_", recordCut, "c.92_ ends at byte 30; record 3 needs 48"},
      {screens::SendVariableFile, "n.92P", sim::EncodeVariableFile({"main", "", 0x12, {1}}),
       "n.92P: its variable has no name"},
      {screens::SendGroupFile, "n.92G", GroupFileImage({{"a", 0x00, {1}}, {"", 0x00, {2}}}),
       "n.92G: entry 2 has no variable name"},
      {screens::SendAtVariableFile, "n.92@", Cat({kAtHeader, AtRecord(0x00, "", {9}), kStop}),
       "n.92@: record 1 has no variable name"},
      {screens::SendGroupedFile, "n.92_", Cat({Record(RawVar("", 0x00, 1)), Record({}), Record(RawEot())}),
       "n.92_: record 1 has no variable name"},
  };
  for (const Case& c : cases) {
    FreshCalculator();
    terminal.PushText("k");
    Send(c.send, c.file, c.name);
    EXPECT_EQ(Row(10, 6, 75), std::string("This file is not sent:") + std::string(48, ' ')) << c.fault;
    EXPECT_EQ(Row(11, 6, 75), c.fault + std::string(70 - std::string(c.fault).size(), ' '));
    EXPECT_EQ(Row(13, 6, 16), "Press a key");
    EXPECT_TRUE(calc.packetsFromPc().empty()) << c.fault;
    EXPECT_TRUE(terminal.scriptEmpty()) << "the key closes the box";
    EXPECT_FALSE(console.KeyWaiting());
  }
}

TEST_P(SendFeedbackTest, TheDamagedFileBoxShowsAUtf8NameAsItsCharacters) {
  FreshCalculator();
  terminal.PushText("k");
  Send(screens::SendVariableFile, Zeros(4), "\xc3\xa9t\xc3\xa9\xe2\x82\xac.92S");
  EXPECT_EQ(ShownRow(11, 6, 50), "été€.92S ends at byte 4; its header needs 82 ");
}

TEST_P(SendFeedbackTest, HeaderWarningsAreShownAgainInABoxUntilAKey) {
  std::vector<uint8_t> bytes = sim::EncodeVariableFile({"main", "x", 0x00, {1, 2, 3}});
  bytes[58] = 2;     // count: ERREUR 1
  bytes[73] = 1;     // ERREUR 4
  bytes[81] = 0x00;  // marker: ERREUR A
  terminal.PushText("k");
  Send(screens::SendVariableFile, bytes, "warn.92S");
  const std::string edge(31, '\xCD');
  const char* rows[] = {"\xC9", "\xBA" "warn.92S", "\xBA" "ERREUR 1", "\xBA" "ERREUR 4", "\xBA" "ERREUR A",
                        "\xBA", "\xBA" "Press a key", "\xC8"};
  for (int r = 0; r < 8; ++r) {
    std::string want = rows[r];
    if (r == 0 || r == 7) {
      want += edge + (r == 0 ? "\xBB" : "\xBC");
    } else {
      want += std::string(32 - want.size(), ' ') + "\xBA";
    }
    EXPECT_EQ(Row(5 + r, 24, 56), want) << r;
  }
  EXPECT_TRUE(terminal.scriptEmpty());
  EXPECT_NE(calc.Find("main", "x"), nullptr);
  EXPECT_EQ(Row(25), Padded("Sent main\\x (3 bytes)"));
}

// A TI-89 file of a type the TI-92 lacks, its variable named in the
// calculator's letters: the warning says the name as those letters.
TEST_P(SendFeedbackTest, AWarningNamesTheVariableInItsCharacters) {
  terminal.PushText("k");
  Send(screens::SendVariableFile, sim::EncodeVariableFile({"main", "\xE9t\xE9", 0x1C, {0, 0, 4}}, ti92::Model::kTi89),
       "z.89Z");
  EXPECT_EQ(ShownRow(7, 25, 55), "\u00E9t\u00E9: the TI-92 has no variables");
  EXPECT_NE(calc.Find("main", "\xE9t\xE9"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cables, SendFeedbackTest, AllCables(), CableName);

class ReceiveSummaryTest : public SendFeedbackTest {};

TEST_P(ReceiveSummaryTest, TheLastRowListsTheFilesReallyWritten) {
  // Two variables of one name in two folders: the second file is named
  // after its folder, and the summary says so.
  calc.QueueSend({{"main", "prog1", 0x12, {1}}, {"main", "x", 0x0C, {2}}, {"work", "x", 0x0C, {3}}});
  screens::ReceiveToIndividualFiles(link);
  EXPECT_EQ(Row(25), Padded("Received 3 variables: prog1.92P, x.92S, work.x.92S"));
  EXPECT_TRUE(Exists("work.x.92S"));
}

TEST_P(ReceiveSummaryTest, GroupedReceiveNamesItsFileAndVariables) {
  calc.QueueSend({{"main", "a", 0x00, {1}}, {"work", "b", 0x00, {2}}});
  terminal.PushText("grp\r");
  screens::ReceiveToGroupedFile(link);
  EXPECT_EQ(Row(25), Padded("Received 2 variables into grp.92_: a, b"));
}

TEST_P(ReceiveSummaryTest, AKeyBeforeAnythingCameSaysSo) {
  terminal.PushAfterPolls(1, platform::InputEvent::Char('q'));
  screens::ReceiveToIndividualFiles(link);
  EXPECT_EQ(Row(25), Padded("Stopped by a key before any variable arrived"));
  EXPECT_EQ(kit::StandingFinal(), "Stopped by a key before any variable arrived")
      << "the key that stopped it does not take the line away";
}

INSTANTIATE_TEST_SUITE_P(Cables, ReceiveSummaryTest, AllCables(), CableName);

}  // namespace

// The calculator's variable list as the user works it, on every cable
// against the virtual TI-92: what is shown, and the files Space and Enter get.
#include <gtest/gtest.h>

#include "kit/status_row.h"
#include "platform/byte_file.h"
#include "console/keys.h"
#include "selector/calculator_list.h"
#include "sim/variable_file.h"
#include "support/files.h"
#include "support/sim_fixture.h"
#include "support/recording_report.h"
#include "support/temp_directory.h"
#include "transfer/send_variable_file.h"

using platform::InputEvent;
using sim::Variable;
using Bytes = std::vector<uint8_t>;

namespace {

const InputEvent kDown = InputEvent::Key(platform::MakeKeyCode(platform::scan::kDown, 0));
const InputEvent kEnter = InputEvent::Char('\r');
const InputEvent kEsc = InputEvent::Char(0x1B);
const InputEvent kSpace = InputEvent::Char(' ');

class CalculatorListTest : public testing_support::SimTest {
 protected:
  void Browse(std::vector<InputEvent> keys) {
    for (const InputEvent& key : keys) terminal.Push(key);
    selector::BrowseCalculatorVariables(link);
  }
  // The variable a fetched file holds, as the virtual calculator reads files.
  Variable Fetched(const std::string& fileName) {
    Variable var;
    EXPECT_TRUE(sim::ReadVariableFile(fileName, var)) << fileName;
    return var;
  }
  testing_support::TempDirectory dir;
};

TEST_P(CalculatorListTest, FoldersHeadTheirVariables) {
  calc.memory() = {{"main", "prog1", 0x12, Bytes(1234, 1)}, {"work", "x", 0x00, Bytes(9, 2)},
                   {"work", "caf\xE9", 0x00, Bytes(3, 2)}};
  Browse({kEsc});
  EXPECT_EQ(ShownRow(2, 1, 5), "main\\");
  EXPECT_EQ(ShownRow(3, 1, 30), "  prog1     P      1,234 bytes");
  EXPECT_EQ(ShownRow(4, 1, 5), "work\\");
  EXPECT_EQ(ShownRow(5, 1, 30), "  x         E          9 bytes");
  EXPECT_EQ(ShownRow(6, 1, 30), "  café      E          3 bytes");  // the TI-92's own characters
  EXPECT_EQ(AttrAt(1, 2), 0x0F);  // the bar on the first entry
  EXPECT_EQ(AttrAt(1, 3), 0x0C);
  EXPECT_EQ(AttrAt(1, 4), 0x0D);
}

TEST_P(CalculatorListTest, MarkedVariablesArriveAsTheCalculatorHoldsThem) {
  calc.memory() = {{"main", "x", 0x00, Bytes{1, 2, 3}}, {"main", "prog1", 0x12, Bytes(300, 7)},
                   {"work", "x", 0x00, Bytes{4, 5}}};
  // Down to main\x, mark it (the bar moves on), skip prog1, down past the
  // folder heading, mark work\x, get both.
  Browse({kDown, kSpace, kDown, kDown, kSpace, kEnter, kEsc});
  EXPECT_EQ(Fetched("x.92E"), calc.memory()[0]);
  EXPECT_EQ(Fetched("work.x.92E"), calc.memory()[2]);
  EXPECT_FALSE(testing_support::Exists("prog1.92P"));
  EXPECT_EQ(ShownRow(25, 1, 43), "Received 2 variables: x.92E, work.x.92E    ");
}

TEST_P(CalculatorListTest, EnterWithNothingMarkedGetsTheOneUnderTheBar) {
  calc.memory() = {{"main", "prog1", 0x12, Bytes(300, 7)}};
  Browse({kDown, kEnter, kEsc});
  EXPECT_EQ(Fetched("prog1.92P"), calc.memory()[0]);
}

TEST_P(CalculatorListTest, AFetchWithAWrongChecksumIsMarkedInTheFinalLine) {
  calc.memory() = {{"main", "prog1", 0x12, Bytes(300, 7)}, {"main", "t", 0x0B, Bytes(5, 1)}};
  calc.SetDamagedAnswers(true);
  Browse({kDown, kSpace, kSpace, kEnter, kEsc});
  EXPECT_EQ(ShownRow(25, 1, 72), "Received 2 variables: prog1.92P (checksum error), t.92T (checksum error)");
  EXPECT_TRUE(testing_support::Exists("prog1.92P"));  // kept as it came
}

// A key that stops the fetch (the idle link's Esc, once the calculator has
// gone silent after the first variable) leaves the line counting what came.
TEST_P(CalculatorListTest, AFetchStoppedByAKeyCountsWhatArrived) {
  calc.memory() = {{"main", "a", 0x00, Bytes{1}}, {"main", "b", 0x00, Bytes{2}}};
  calc.SetIdleTicker([this](long) {
    if (testing_support::Exists("a.92E")) calc.SetSilent(true);
  });
  Browse({kDown, kSpace, kSpace, kEnter, kEsc});
  EXPECT_EQ(Fetched("a.92E"), calc.memory()[0]);
  EXPECT_FALSE(testing_support::Exists("b.92E"));
  EXPECT_EQ(ShownRow(25, 1, 34), "Stopped after 1 variable: a.92E   ");
}

// A size no file header can hold is not wrapped into one: nothing is written
// and the line says why.
TEST_P(CalculatorListTest, AFetchAnnouncingMoreThanAVariableHoldsIsNotWritten) {
  calc.memory() = {{"main", "x", 0x00, Bytes(2, 7)}};
  calc.SetAnnouncedSize(0xFFFFFFF0u);
  Browse({kDown, kEnter, kEsc});
  EXPECT_FALSE(testing_support::Exists("x.92E"));
  EXPECT_EQ(ShownRow(25, 1, 78), "The TI-92 announced 4,294,967,280 bytes for x; a variable holds at most 65,535");
}

// The time is the fetch's from its request, which the calculator answers at
// once; the clock moves 2.1 s each time it is read.
TEST_P(CalculatorListTest, AFetchOfASecondOrMoreSaysHowLongItTook) {
  calc.memory() = {{"main", "prog1", 0x12, Bytes(3000, 7)}};
  std::chrono::steady_clock::time_point now{};
  kit::SetStatusClock([&now] { return now += std::chrono::milliseconds{2100}; });
  Browse({kDown, kEnter, kEsc});
  kit::SetStatusClock(nullptr);
  EXPECT_EQ(ShownRow(25, 1, 53), "Received 1 variable in 2.1 s, 1.4 KB/s: prog1.92P    ");
}

// The empty list's EOT is acknowledged: a send right after it needs no key
// and no second try.
TEST_P(CalculatorListTest, AnEmptyCalculatorSaysSoAndTheNextSendGoesAtOnce) {
  Browse({});
  EXPECT_EQ(ShownRow(25, 1, 30), "The TI-92 holds no variables  ");
  EXPECT_EQ(kit::StandingFinal(), "The TI-92 holds no variables");
  const Variable var{"main", "x", 0x00, Bytes{1, 2, 3}};
  ASSERT_TRUE(sim::WriteVariableFile(".", var));
  link.Reset();
  platform::ByteFile file;
  file.OpenForReading("x.92E");
  testing_support::RecordingReport report;
  transfer::SendVariableFile(link, file, report);
  EXPECT_EQ(report.events.back(), "ended done");
  EXPECT_EQ(calc.memory(), std::vector<Variable>{var});
  EXPECT_TRUE(terminal.scriptEmpty());
}

// On the two-wire cable, where every bit waits for the calculator and so
// the status row can be looked at while a request runs.
class CalculatorListRowTest : public CalculatorListTest {};

TEST_P(CalculatorListRowTest, TheStatusRowSaysWhatIsAskedWhileItIs) {
  calc.memory() = {{"work", "x", 0x00, Bytes{1, 2, 3}}};
  std::vector<std::string> rows;
  calc.SetIdleTicker([&](long) {
    std::string row = ShownRow(25);
    row.erase(row.find_last_not_of(' ') + 1);
    if (!row.empty() && (rows.empty() || rows.back() != row)) rows.push_back(row);
  });
  Browse({kDown, kEnter, kEsc});
  EXPECT_EQ(rows, (std::vector<std::string>{"Reading the TI-92's variable list – any key stops",
                                            "Getting work\\x – any key stops"}));
  EXPECT_EQ(ShownRow(25, 1, 26), "Received 1 variable: x.92E");
}

INSTANTIATE_TEST_SUITE_P(Cables, CalculatorListTest, testing_support::AllCables(), testing_support::CableName);
INSTANTIATE_TEST_SUITE_P(TwoWire, CalculatorListRowTest, ::testing::Values(1), testing_support::CableName);

}  // namespace

// A calculator that stops answering at any point of a transfer of two
// variables: the user still gets out with one key press, which stays for
// the next reader of keys, and what was written so far is whole and closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/raw_packets.h"
#include "support/files.h"
#include "support/temp_directory.h"
#include "hostile_fixture.h"
#include "support/console_fixture.h"
#include "transfer/receive_grouped.h"
#include "screens/receives.h"
#include "transfer/variable_file.h"

namespace {

using namespace testing_support;
using Bytes = std::vector<uint8_t>;

const Bytes kA = Counting(50);
const Bytes kB = Counting(70);

// What the calculator says, turn by turn, when it sends main\a and work\b.
Turns Conversation() {
  return Then(Then(RawVariable("main\\a", 0x12, kA), RawVariable("work\\b", 0x0B, kB)), {RawEot()});
}

// Where the calculator falls silent: whole turns, then `bytes` of the next.
struct Cut {
  size_t turn;
  size_t bytes;
};

std::vector<Cut> EveryCut() {
  std::vector<Cut> cuts;
  const Turns turns = Conversation();
  for (size_t t = 0; t < turns.size(); ++t) {
    for (size_t m : {size_t{0}, size_t{1}, size_t{4}, size_t{6}, size_t{8}, turns[t].size() - 1}) {
      if (m < turns[t].size() && std::none_of(cuts.begin(), cuts.end(), [&](const Cut& c) {
            return c.turn == t && c.bytes == m;
          })) {
        cuts.push_back({t, m});
      }
    }
  }
  return cuts;
}

std::string Describe(const Cut& cut) {
  return "silent after " + std::to_string(cut.turn) + " turns and " + std::to_string(cut.bytes) + " bytes";
}

Turns Until(const Cut& cut) {
  Turns turns = Conversation();
  turns[cut.turn].resize(cut.bytes);
  turns.resize(cut.turn + 1);
  if (turns.back().empty()) turns.pop_back();
  return turns;
}

Bytes Record(const Bytes& bytes) {
  return Cat({{static_cast<uint8_t>(bytes.size()), static_cast<uint8_t>(bytes.size() >> 8)}, bytes});
}

Bytes StoredFile(const std::string& folder, const std::string& name, uint8_t type, const Bytes& contents) {
  auto header = transfer::BuildVariableFileHeader(folder, name, type, static_cast<uint32_t>(contents.size()));
  Bytes data = RawData(contents);
  return Cat({Bytes(header.begin(), header.end()), Bytes(data.begin() + 4, data.end())});
}

class StoppedCalculatorTest : public HostileTest {
 protected:
  // Runs `receive` against a calculator that says `turns` and then nothing.
  template <typename Receive>
  void ReceiveUntilSilent(const Turns& turns, Receive receive, const std::string& what) {
    SimLink sim(GetParam(), terminal, kIdlePolls);
    Say(sim.calc, turns);
    receive(sim.link);
    EXPECT_EQ(sim.idleKeyPresses, 1) << what;
    EXPECT_TRUE(sim.link.stopped()) << what;
    EXPECT_TRUE(console.KeyWaiting()) << what;
    console.DiscardWaitingKeys();
  }
};

TEST_P(StoppedCalculatorTest, IndividualFilesWrittenSoFarAreWholeAndClosed) {
  for (const Cut& cut : EveryCut()) {
    std::filesystem::remove("a.92P");
    std::filesystem::remove("b.92T");
    ReceiveUntilSilent(Until(cut), screens::ReceiveToIndividualFiles, Describe(cut));
    // A variable's file is written once its DATA packet is in.
    std::vector<std::string> expected;
    if (cut.turn > 1) expected.push_back("a.92P");
    if (cut.turn > 3) expected.push_back("b.92T");
    EXPECT_EQ(FilesHere(), expected) << Describe(cut);
    if (cut.turn > 1) {
      EXPECT_EQ(ReadBytes("a.92P"), StoredFile("main", "a", 0x12, kA)) << Describe(cut);
    }
    if (cut.turn > 3) {
      EXPECT_EQ(ReadBytes("b.92T"), StoredFile("work", "b", 0x0B, kB)) << Describe(cut);
    }
    for (const std::string& name : expected) EXPECT_FALSE(HeldOpen(name)) << name << ", " << Describe(cut);
  }
}

TEST_P(StoppedCalculatorTest, AGroupedFileHoldsOnlyWholeRecordsAndIsClosed) {
  const Turns turns = Conversation();
  for (const Cut& cut : EveryCut()) {
    std::filesystem::remove("g.92_");
    terminal.PushText("g\r");
    ReceiveUntilSilent(Until(cut), screens::ReceiveToGroupedFile, Describe(cut));
    // Each packet is recorded once it is in whole, the VAR's with an empty
    // record after it; the file is there once the first header is in.
    Bytes expected;
    for (size_t t = 0; t < cut.turn; ++t) {
      expected = Cat({expected, Record(turns[t])});
      if (t == 0 || t == 2) expected = Cat({expected, Record({})});
    }
    const bool started = cut.turn > 0 || cut.bytes >= 4;
    ASSERT_EQ(std::filesystem::exists("g.92_"), started) << Describe(cut);
    if (!started) continue;
    EXPECT_EQ(ReadBytes("g.92_"), expected) << Describe(cut);
    EXPECT_FALSE(HeldOpen("g.92_")) << Describe(cut);
  }
}

INSTANTIATE_TEST_SUITE_P(Cables, StoppedCalculatorTest, AllCables(), CableName);

}  // namespace

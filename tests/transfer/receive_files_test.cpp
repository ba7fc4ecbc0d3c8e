// What the receives leave on the disk when the world is not kind: names that
// collide within one receive, wrong checksums, a full disk, planted links,
// and variables too big for a 16-bit file size.
#include <gtest/gtest.h>

#include "kit/status_row.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "screens/sends.h"
#include "group_file_image.h"
#include "platform/program_exit.h"
#include "support/raw_packets.h"
#include "sim_transfer_fixture.h"
#include "support/file_size_limit.h"
#include "transfer/receive_grouped.h"
#include "screens/receives.h"
#include "transfer/variable_file.h"

using namespace transfer;
using sim::Variable;
using testing_support::Cat;
using testing_support::Counting;
using testing_support::FilesHere;
using testing_support::RawEot;
using testing_support::RawVariable;
using testing_support::ReadBytes;
using testing_support::Say;
using testing_support::Then;
using testing_support::Turns;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> StoredFile(const std::string& folder, const Variable& var) {
  auto header = BuildVariableFileHeader(folder, var.name, var.type, static_cast<uint32_t>(var.contents.size()));
  return Cat({std::vector<uint8_t>(header.begin(), header.end()), testing_support::DataBlock(var.contents)});
}

class ReceiveFilesTest : public testing_support::SimTransferTest {
 protected:
  void ReceiveGrouped(const std::string& groupName) {
    terminal.PushText(groupName + "\r");
    screens::ReceiveToGroupedFile(link);
  }
  // The error code a receive ended with, 0 when it ended normally.
  template <typename Receive>
  int FailureOf(Receive receive) {
    try {
      receive();
    } catch (const platform::RuntimeError& error) {
      return error.code();
    }
    return 0;
  }
};

TEST_P(ReceiveFilesTest, SameNamesInOneReceiveAreAllKept) {
  WriteBytes("x.92S", {'o', 'l', 'd'});  // from an earlier run: replaced
  std::vector<Variable> vars = {{"main", "x", 0x0C, {1}}, {"work", "x", 0x0C, {2}}, {"work", "x", 0x0C, {3}},
                                {"main", "a/b", 0x12, {4}}, {"main", "a_b", 0x12, {5}}};
  calc.QueueSend(vars);
  screens::ReceiveToIndividualFiles(link);
  const char* stored[] = {"x.92S", "work.x.92S", "work.x~2.92S", "a_b.92P", "main.a_b.92P"};
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"a_b.92P", "main.a_b.92P", "work.x.92S", "work.x~2.92S", "x.92S"}));
  for (size_t i = 0; i < vars.size(); ++i) {
    EXPECT_EQ(ReadBytes(stored[i]), StoredFile(vars[i].folder, vars[i])) << stored[i];
    EXPECT_EQ(Row(9 + static_cast<int>(i), 12, 67).substr(0, std::string(stored[i]).size() + 1),
              std::string(stored[i]) + " ");
  }
}

TEST_P(ReceiveFilesTest, AVariableOf65531BytesIsStoredWithItsWholeSize) {
  // Its DATA packet carries 65,535 bytes, the most a packet can.
  Variable big{"main", "big", 0x0B, Counting(65531)};
  calc.QueueSend({big});
  screens::ReceiveToIndividualFiles(link);
  EXPECT_EQ(ReadBytes("big.92T"), StoredFile("main", big));
  platform::ByteFile file;
  file.OpenExisting("big.92T");
  FileSource source(file);
  std::vector<std::string> warnings;
  VariableFileHeader header = ReadVariableFileHeader(source, [&](std::string_view w) { warnings.emplace_back(w); });
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(header.fileSize, 65619u);
  calc.memory().clear();
  file.Reset();
  screens::SendVariableFile(link, file);
  EXPECT_EQ(calc.memory(), std::vector<Variable>{big});
}

// Turns of one variable whose VAR or DATA checksum is off by one.
Turns WithBadChecksum(const std::string& fullName, bool inVar) {
  Turns turns = RawVariable(fullName, 0x00, {7, 8});
  ++turns[inVar ? 0 : 1].back();
  return turns;
}

TEST_P(ReceiveFilesTest, AWrongChecksumIsMarkedAndTheBytesKeptAsTheyCame) {
  Turns turns = Then(WithBadChecksum("main\\v", true), WithBadChecksum("main\\d", false));
  turns = Then(turns, RawVariable("main\\ok", 0x00, {9}));
  Say(calc, Then(turns, {RawEot()}));
  screens::ReceiveToIndividualFiles(link);
  EXPECT_EQ(Row(9, 12, 67), "v.92E (checksum error)                                  ");
  EXPECT_EQ(Row(10, 12, 67), "d.92E (checksum error)                                  ");
  EXPECT_EQ(Row(11, 12, 67), "ok.92E                                                  ");
  // The box closes at the EOT; the final line keeps the marks.
  EXPECT_EQ(kit::StandingFinal(), "Received 3 variables: v.92E (checksum error), d.92E (checksum error), ok.92E");
  std::vector<uint8_t> stored = StoredFile("main", {"", "d", 0x00, {7, 8}});
  ++stored.back();
  EXPECT_EQ(ReadBytes("d.92E"), stored);
  EXPECT_EQ(ReadBytes("v.92E"), StoredFile("main", {"", "v", 0x00, {7, 8}}));
}

TEST_P(ReceiveFilesTest, AWrongChecksumIsMarkedInTheGroupedReceive) {
  Turns turns = Then(WithBadChecksum("main\\d", false), RawVariable("main\\ok", 0x00, {9}));
  Say(calc, Then(turns, {RawEot()}));
  ReceiveGrouped("g");
  EXPECT_EQ(Row(9, 12, 67), "d (checksum error)                                      ");
  EXPECT_EQ(Row(10, 12, 67), "ok                                                      ");
  EXPECT_EQ(kit::StandingFinal(), "Received 2 variables into g.92_: d (checksum error), ok");
  std::vector<uint8_t> file = ReadBytes("g.92_");
  size_t dataRecordEnd = 2 + turns[0].size() + 2 + 2 + turns[1].size();
  EXPECT_EQ(file[dataRecordEnd - 1], turns[1].back());  // recorded as it came
}

TEST_P(ReceiveFilesTest, AFullDiskEndsTheReceiveAndTheEarlierFileSurvives) {
  std::vector<uint8_t> old(3000, 'o');
  WriteBytes("prog1.92P", old);
  calc.QueueSend({{"main", "prog1", 0x12, Counting(5000)}});
  {
    testing_support::FileSizeLimit limit(4096);
    EXPECT_EQ(FailureOf([&] { screens::ReceiveToIndividualFiles(link); }), EFBIG);
  }
  EXPECT_EQ(ReadBytes("prog1.92P"), old);
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"prog1.92P"});
}

TEST_P(ReceiveFilesTest, AFullDiskEndsTheGroupedReceiveAndTheEarlierFileSurvives) {
  std::vector<uint8_t> old(3000, 'o');
  WriteBytes("grp.92_", old);
  calc.QueueSend({{"main", "prog1", 0x12, Counting(5000)}});
  {
    testing_support::FileSizeLimit limit(4096);
    EXPECT_EQ(FailureOf([this] { ReceiveGrouped("grp"); }), EFBIG);
  }
  EXPECT_EQ(ReadBytes("grp.92_"), old);
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"grp.92_"});
}

TEST_P(ReceiveFilesTest, LinksOfReceivedNamesAreReplacedAndTheirTargetsNeverWritten) {
  fs::path outside = dir.path() / "outside";
  fs::create_directory(outside);
  WriteBytes(outside / "victim", {'k'});
  fs::create_directory("work");
  fs::current_path("work");
  fs::create_symlink(outside / "victim", "a.92E");
  fs::create_symlink(outside / "absent", "b.92E");
  fs::create_symlink(outside / "victim", "grp.92_");
  calc.QueueSend({{"main", "a", 0x00, {1}}, {"main", "b", 0x00, {2}}});
  screens::ReceiveToIndividualFiles(link);
  FreshCalculator();
  calc.QueueSend({{"main", "a", 0x00, {1}}});
  ReceiveGrouped("grp");
  for (const char* name : {"a.92E", "b.92E", "grp.92_"}) EXPECT_FALSE(fs::is_symlink(name)) << name;
  EXPECT_EQ(ReadBytes("b.92E"), StoredFile("main", {"", "b", 0x00, {2}}));
  EXPECT_EQ(ReadBytes(outside / "victim"), std::vector<uint8_t>{'k'});
  EXPECT_FALSE(fs::exists(outside / "absent"));
  fs::current_path(dir.path());
}

INSTANTIATE_TEST_SUITE_P(Cables, ReceiveFilesTest, testing_support::AllCables(), testing_support::CableName);

}  // namespace

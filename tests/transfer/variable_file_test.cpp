#include "transfer/variable_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_exit.h"
#include "support/bytes.h"

using namespace transfer;
using testing_support::Bytes;
using testing_support::Cat;
using testing_support::Zeros;

namespace {

// The header of main\prog1, a program of 300 bytes, as a receive writes it.
std::vector<uint8_t> Prog1Header() {
  return Cat({Bytes("**TI92**"), {0x01, 0x00}, Bytes("main"), Zeros(4),
              Bytes("Variable saves by BRENTOX               "), {0x01, 0x00},
              {0x52, 0x00, 0x00, 0x00}, Bytes("prog1"), Zeros(3), {0x12, 0x00, 0x00, 0x00},
              {0x84, 0x01, 0x00, 0x00}, {0xA5, 0x5A}});
}

struct Read {
  VariableFileHeader header;
  std::vector<std::string> warnings;
  size_t consumed = 0;
};

Read ReadHeader(const std::vector<uint8_t>& bytes) {
  Read result;
  MemorySource source(bytes);
  result.header = ReadVariableFileHeader(
      source, [&](std::string_view w) { result.warnings.emplace_back(w); });
  result.consumed = source.position();
  return result;
}

TEST(BuildVariableFileHeader, WritesTheTemplateWithTheVariablesFields) {
  auto bytes = BuildVariableFileHeader("main", "prog1", 0x12, 300);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), Prog1Header());
}

TEST(BuildVariableFileHeader, SizeFieldIsSizePlus88InAll32Bits) {
  struct Case {
    uint32_t size;
    std::vector<uint8_t> field;
  } cases[] = {{300, {0x84, 0x01, 0x00, 0x00}},   {0, {88, 0, 0, 0}},
               {65447, {0xFF, 0xFF, 0x00, 0x00}}, {65448, {0x00, 0x00, 0x01, 0x00}},
               {65531, {0x53, 0x00, 0x01, 0x00}}, {0x12345, {0x9D, 0x23, 0x01, 0x00}}};
  for (const Case& c : cases) {
    auto bytes = BuildVariableFileHeader("main", "x", 0, c.size);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 76, bytes.begin() + 80), c.field) << c.size;
  }
}

TEST(BuildVariableFileHeader, LongNamesAreCutToTheirFields) {
  auto bytes = BuildVariableFileHeader("folder123456", "variable9xyz", 0x0B, 1);
  EXPECT_EQ(std::string(bytes.begin() + 10, bytes.begin() + 18), "folder12");
  EXPECT_EQ(std::string(bytes.begin() + 18, bytes.begin() + 26), "Variable");  // comment intact
  EXPECT_EQ(std::string(bytes.begin() + 64, bytes.begin() + 72), "variable");
  EXPECT_EQ(bytes[72], 0x0B);
}

TEST(TypeLetter, FollowsTheTable) {
  const std::pair<uint8_t, char> table[] = {
      {0x00, 'E'}, {0x04, 'L'}, {0x06, 'M'}, {0x0A, 'C'}, {0x0B, 'T'}, {0x0C, 'S'},
      {0x0D, 'D'}, {0x0F, 'F'}, {0x10, 'I'}, {0x12, 'P'}, {0x13, 'F'}, {0x14, 'X'},
      {0x0E, '#'}, {0x01, '#'}, {0x1F, '#'}, {0xFF, '#'}};
  for (auto [type, letter] : table) EXPECT_EQ(TypeLetter(type), letter) << int(type);
}

TEST(ReadVariableFileHeader, ReadsAWellFormedHeaderWithoutWarnings) {
  Read read = ReadHeader(Cat({Prog1Header(), {0xEE}}));
  EXPECT_EQ(read.header.folder, "main");
  EXPECT_EQ(read.header.name, "prog1");
  EXPECT_EQ(read.header.type, 0x12);
  EXPECT_EQ(read.header.dataOffset, 82);
  EXPECT_EQ(read.header.fileSize, 388);
  EXPECT_EQ(read.header.variableSize, 300);
  EXPECT_TRUE(read.warnings.empty());
  EXPECT_EQ(read.consumed, 82u);  // stands at the data block
}

TEST(ReadVariableFileHeader, WarnsAboutEachUnexpectedField) {
  struct Case {
    size_t offset;
    uint8_t value;
    const char* warning;
  } cases[] = {{58, 2, "ERREUR 1"},    {59, 1, "ERREUR 1"},    {62, 1, "ERREUR 2"},
               {63, 1, "ERREUR 3"},    {73, 1, "ERREUR 4"},    {74, 1, "ERREUR 5"},
               {75, 1, "ERREUR 6"},    {78, 1, "ERREUR 7"},    {79, 1, "ERREUR 8"},
               {80, 0xA4, "ERREUR 9"}, {81, 0x5B, "ERREUR A"}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = Prog1Header();
    bytes[c.offset] = c.value;
    Read read = ReadHeader(bytes);
    EXPECT_EQ(read.warnings, std::vector<std::string>{c.warning}) << "offset " << c.offset;
    EXPECT_EQ(read.header.name, "prog1") << "offset " << c.offset;
  }
}

TEST(ReadVariableFileHeader, ASizeBeyond16BitsWarnsOnlyWhenItIsNotTheFilesOwn) {
  // A variable of 65,531 bytes: a DATA packet of 65,535 data bytes.
  auto header = BuildVariableFileHeader("main", "big", 0x0B, 65531);
  std::vector<uint8_t> file = Cat({std::vector<uint8_t>(header.begin(), header.end()), Zeros(65537)});
  Read read = ReadHeader(file);
  EXPECT_TRUE(read.warnings.empty());
  EXPECT_EQ(read.header.fileSize, 65619u);
  EXPECT_EQ(read.header.variableSize, 65531);
  file.pop_back();
  EXPECT_EQ(ReadHeader(file).warnings, std::vector<std::string>{"ERREUR 7"});
}

TEST(ReadVariableFileHeader, SeveralWarningsComeInFileOrder) {
  std::vector<uint8_t> bytes = Prog1Header();
  bytes[81] = 0;
  bytes[80] = 0;
  bytes[73] = 7;
  bytes[58] = 2;
  Read read = ReadHeader(bytes);
  EXPECT_EQ(read.warnings,
            (std::vector<std::string>{"ERREUR 1", "ERREUR 4", "ERREUR 9", "ERREUR A"}));
  EXPECT_EQ(read.header.type, 0x12);  // the values read are kept all the same
}

TEST(ReadVariableFileHeader, NameFieldsEndAtTheFirstZero) {
  std::vector<uint8_t> bytes = Prog1Header();
  std::string full = "abcdefgh";
  std::copy(full.begin(), full.end(), bytes.begin() + 10);
  bytes[64] = 0;  // "\0rog1": empty although later bytes are not zero
  Read read = ReadHeader(bytes);
  EXPECT_EQ(read.header.folder, "abcdefgh");
  EXPECT_EQ(read.header.name, "");
}

TEST(ReadVariableFileHeader, VariableSizeWrapsWhenTheFileSizeIsTooSmall) {
  std::vector<uint8_t> bytes = Prog1Header();
  bytes[76] = 80;  // file size 80 < 82 + 6
  bytes[77] = 0;
  EXPECT_EQ(ReadHeader(bytes).header.variableSize, static_cast<uint16_t>(80 - 82 - 6));
}

// In memory the bytes' end is a parse error; from a file it is the short-read
// runtime error of every file read.
TEST(ReadVariableFileHeader, BytesEndingInsideTheHeaderAreAParseError) {
  std::vector<uint8_t> bytes = Prog1Header();
  bytes.resize(60);
  bytes[58] = 3;
  std::vector<std::string> warnings;
  MemorySource source(bytes);
  try {
    ReadVariableFileHeader(source, [&](std::string_view w) { warnings.emplace_back(w); });
    FAIL() << "no error";
  } catch (const ParseError&) {
  }
  EXPECT_EQ(warnings, std::vector<std::string>{"ERREUR 1"});  // written before the failure
}

}  // namespace

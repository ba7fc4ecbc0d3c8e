#include "transfer/group_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bytes.h"
#include "group_file_image.h"

using namespace transfer;
using testing_support::GroupFileImage;
using testing_support::GroupItem;

namespace {

struct Read {
  GroupTable table;
  std::vector<std::string> warnings;
  size_t consumed = 0;
};

Read ReadTable(const std::vector<uint8_t>& bytes) {
  Read result;
  MemorySource source(bytes);
  result.table =
      ReadGroupFileHeader(source, [&](std::string_view w) { result.warnings.emplace_back(w); });
  result.consumed = source.position();
  return result;
}

const std::vector<GroupItem> kExample = {
    GroupItem::Folder("main"), {"prog1", 0x12, {1, 2, 3}}, {"x", 0x00, {4}},
    GroupItem::Folder("work"), {"y", 0x04, {5, 6}}};

TEST(ReadGroupFileHeader, ReadsTheWholeTableWithBlockLengths) {
  std::vector<uint8_t> image = GroupFileImage(kExample);
  Read read = ReadTable(image);
  ASSERT_EQ(read.table.entries.size(), 5u);
  EXPECT_EQ(read.table.variableCount, 3u);
  EXPECT_TRUE(read.warnings.empty());
  EXPECT_EQ(read.consumed, 66u + 16 * 5);
  const std::pair<std::string, uint16_t> expected[] = {
      {"main", 0}, {"prog1", 3 + 6}, {"x", 1 + 6}, {"work", 0}, {"y", 2 + 6}};
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(read.table.entries[k].name, expected[k].first) << k;
    EXPECT_EQ(read.table.entries[k].blockLength, expected[k].second) << k;
  }
  EXPECT_TRUE(read.table.entries[3].isFolder());
  EXPECT_EQ(read.table.entries[1].type, 0x12);
}

TEST(ReadGroupFileHeader, AnEmptyTableHasNoVariables) {
  Read read = ReadTable(GroupFileImage({}));
  EXPECT_TRUE(read.table.entries.empty());
  EXPECT_EQ(read.table.variableCount, 0u);
  EXPECT_EQ(read.consumed, 66u);
}

TEST(ReadGroupFileHeader, ATableOfAnySizeIsReadWhole) {
  std::vector<GroupItem> items(300, GroupItem{"v", 0x00, {9}});
  Read read = ReadTable(GroupFileImage(items));
  EXPECT_EQ(read.table.entries.size(), 300u);
  EXPECT_EQ(read.table.variableCount, 300u);
}

TEST(ReadGroupFileHeader, WarnsAboutEachUnexpectedField) {
  // Offsets in a table of two variables: entries at 60 and 76 (each opening
  // with its block offset), the file size at 92, the marker at 96.
  struct Case {
    size_t offset;
    const char* warning;
  } cases[] = {{62, "ERREUR 2"}, {63, "ERREUR 3"}, {73, "ERREUR 4"}, {78, "ERREUR 5"},
               {79, "ERREUR 6"}, {89, "ERREUR 4"}, {94, "ERREUR 5"}, {95, "ERREUR 6"},
               {96, "ERREUR 9"}, {97, "ERREUR A"}};
  for (const Case& c : cases) {
    std::vector<uint8_t> image = GroupFileImage({{"a", 0x00, {1}}, {"b", 0x00, {2}}});
    image[c.offset] ^= 0x01;
    Read read = ReadTable(image);
    EXPECT_EQ(read.warnings, std::vector<std::string>{c.warning}) << "offset " << c.offset;
    EXPECT_EQ(read.table.variableCount, 2u) << "offset " << c.offset;
  }
}

TEST(ReadGroupFileHeader, WarningsComeInFileOrder) {
  std::vector<uint8_t> image = GroupFileImage({{"a", 0x00, {1}}});
  image[81] = 0;  // marker
  image[73] = 1;  // entry zero byte
  image[63] = 1;  // first offset, fourth byte
  EXPECT_EQ(ReadTable(image).warnings,
            (std::vector<std::string>{"ERREUR 3", "ERREUR 4", "ERREUR A"}));
}

}  // namespace

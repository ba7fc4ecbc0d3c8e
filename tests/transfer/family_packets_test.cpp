/*
 * Checks the data part of the newer models' packets without a cable or calculator. Request
 * builders are compared with bytes written out by hand, and the list parser is fed a hand-made
 * answer whose entry length depends on the model's facts.
 */
#include "transfer/family_packets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bytes.h"

using namespace transfer;
using testing_support::Bytes;
using testing_support::Cat;
using testing_support::Zeros;

namespace {

// An empty name asks for the folders, with 0x1F; a folder name asks for its contents, with 0x1B,
// and is cut to eight characters.
TEST(FamilyPackets, TheTwoListRequests) {
  EXPECT_EQ(ListRequestData(""), (std::vector<uint8_t>{0, 0, 0, 0x1F, 0x1A, 0}));
  EXPECT_EQ(ListRequestData("main"), Cat({{0, 0, 0, 0x1B, 0x1A, 4}, Bytes("main")}));
  EXPECT_EQ(ListRequestData("folder123"), Cat({{0, 0, 0, 0x1B, 0x1A, 8}, Bytes("folder12")}));
}

TEST(FamilyPackets, ListEntriesOfEachModel) {
  struct Row {
    ti92::Model model;
    size_t extra;
  } rows[] = {{ti92::Model::kTi89, 0}, {ti92::Model::kTi92Plus, 0}, {ti92::Model::kVoyage200, 8}};
  for (const Row& r : rows) {
    // After four bytes come entries of 14 bytes, 22 on the Voyage 200. Sizes go low byte first, so
    // 2C 01 is 300. The incomplete "cut" is dropped.
    const std::vector<uint8_t> data =
        Cat({Zeros(4), Bytes("prog1"), Zeros(3), {0x12, 0x01, 0x2C, 0x01, 0x00, 0x00}, Zeros(r.extra),
             Bytes("abcdefgh"), {0x24, 0x00, 0x00, 0x00, 0x01, 0x00}, Zeros(r.extra), Bytes("cut")});
    const std::vector<CalculatorEntry> entries = ListEntries(data, ti92::FactsOf(r.model), "main");
    ASSERT_EQ(entries.size(), 2u) << ti92::FactsOf(r.model).name;
    EXPECT_EQ(entries[0].folder, "main");
    EXPECT_EQ(entries[0].name, "prog1");
    EXPECT_EQ(entries[0].type, 0x12);
    EXPECT_EQ(entries[0].attribute, 0x01);
    EXPECT_EQ(entries[0].size, 300u);
    EXPECT_EQ(entries[1].name, "abcdefgh");
    EXPECT_EQ(entries[1].type, 0x24);
    EXPECT_EQ(entries[1].size, 65536u);
  }
  EXPECT_TRUE(ListEntries(Zeros(4), ti92::FactsOf(ti92::Model::kTi89), "").empty());
  EXPECT_TRUE(ListEntries({}, ti92::FactsOf(ti92::Model::kTi89), "").empty());
}

TEST(FamilyPackets, TheRtsOfAFlashApplication) {
  // 65,836 is 0x1012C, sent as 2C 01 01 00.
  const ti92::FlashFile app{"geomet", 0x88, 0x24, std::vector<uint8_t>(65836)};
  EXPECT_EQ(FlashRequestData(app), Cat({{0x2C, 0x01, 0x01, 0x00, 0x24, 6}, Bytes("geomet"), {0}}));
}

}  // namespace

#include <gtest/gtest.h>

#include <map>

#include "text/char_table.h"

namespace {

using text::Hp48CharTable;

TEST(Hp48CharTable, TranslatesTheTwentySevenHp48Codes) {
  const std::map<int, int> differences = {
      {0x83, 0xA8}, {0x84, 0xBD}, {0x85, 0x8E}, {0x87, 0x8C}, {0x88, 0xBC}, {0x89, 0x92}, {0x8A, 0x94},
      {0x8B, 0x93}, {0x8C, 0x80}, {0x8D, 0x16}, {0x90, 0x17}, {0x91, 0x83}, {0x92, 0x85}, {0x93, 0x86},
      {0x95, 0x88}, {0x96, 0x89}, {0x97, 0x8D}, {0x98, 0x8F}, {0x99, 0x90}, {0x9A, 0x94}, {0x9B, 0x84},
      {0x9C, 0x8B}, {0x9D, 0x93}, {0x9F, 0xBE}, {0xD8, 0x91}, {0xDF, 0x81}, {0xF8, 0x91},
  };
  ASSERT_EQ(differences.size(), 27u);
  for (int byte = 0; byte < 256; ++byte) {
    auto it = differences.find(byte);
    int expected = it == differences.end() ? byte : it->second;
    EXPECT_EQ(Hp48CharTable()[byte], expected) << "HP-48 byte 0x" << std::hex << byte;
  }
}

TEST(Hp48CharTable, OnlyACarriageReturnBecomesOne) {
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(Hp48CharTable()[byte] == 0x0D, byte == 0x0D) << "byte 0x" << std::hex << byte;
}

TEST(IdentityCharTable, LeavesEveryByte) {
  for (int byte = 0; byte < 256; ++byte) EXPECT_EQ(text::IdentityCharTable()[byte], byte);
}

}  // namespace

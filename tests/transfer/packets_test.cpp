#include "transfer/variable_packets.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/bytes.h"

using namespace transfer;
using testing_support::Bytes;
using testing_support::Cat;

namespace {

TEST(BuildVarPacket, Prog1Of300Bytes) {
  std::vector<uint8_t> expected = Cat({{0x89, 0x06, 0x10, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x12, 0x0A},
                                       Bytes("main\\prog1"),
                                       {0x33, 0x04}});
  EXPECT_EQ(BuildVarPacket("main", "prog1", 0x12, 300), expected);
}

TEST(BuildVarPacket, AnEmptyFolderGivesALeadingBackslash) {
  std::vector<uint8_t> packet = BuildVarPacket("", "ab", 0x00, 1);
  EXPECT_EQ(packet.size(), 0u + 2 + 13);
  EXPECT_EQ(packet[2], 9);  // lf + ln + 7
  EXPECT_EQ(packet[9], 3);  // "\ab"
  EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 10, packet.begin() + 13), Bytes("\\ab"));
}

TEST(BuildAtVarPacket, TextOfThreeBytes) {
  EXPECT_EQ(BuildAtVarPacket("t", 0x0B, 3),
            (std::vector<uint8_t>{0x89, 0x06, 0x07, 0x00, 0x05, 0x00, 0x00, 0x00, 0x0B, 0x01, 0x74,
                                  0x85, 0x00}));
}

TEST(BuildAtVarPacket, AnEmptyNameGivesDataLength6) {
  std::vector<uint8_t> packet = BuildAtVarPacket("", 0x00, 0);
  EXPECT_EQ(packet, (std::vector<uint8_t>{0x89, 0x06, 0x06, 0x00, 0x02, 0, 0, 0, 0x00, 0x00,
                                          0x02, 0x00}));
}

}  // namespace

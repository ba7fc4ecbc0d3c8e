#include <gtest/gtest.h>

#include <vector>

#include "tilink/link.h"
#include "tilink/packets.h"
#include "recording_ports.h"
#include "support/console_fixture.h"

namespace {


TEST(ChecksumTest, SumsDataBytesModulo65536) {
  const uint8_t data[] = {0x01, 0xFF, 0xFF};
  EXPECT_EQ(tilink::Checksum(data, 3), 0x01FF);
  EXPECT_EQ(tilink::Checksum(data, 0), 0);
  EXPECT_EQ(tilink::Checksum(data + 1, 2, 0xFFFF), 0x01FD);
  std::vector<uint8_t> many(300, 0xFF);
  EXPECT_EQ(tilink::Checksum(many.data(), many.size()), (300 * 0xFF) & 0xFFFF);
}

}  // namespace

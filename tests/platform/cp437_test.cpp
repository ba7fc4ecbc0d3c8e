#include "platform/cp437.h"

#include <gtest/gtest.h>

using platform::Cp437ToUnicode;
using platform::UnicodeToCp437;

TEST(Cp437, KnownGlyphs) {
  struct Case {
    uint8_t byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x02, U'☻'}, {0x03, U'♥'}, {0x1F, U'▼'}, {0x41, U'A'},
      {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x82, U'é'}, {0xB0, U'░'}, {0xBA, U'║'}, {0xC9, U'╔'},
      {0xCD, U'═'}, {0xE1, U'ß'}, {0xFE, U'■'}, {0xFF, 0x00A0},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437, EveryGlyphIsDistinctAndPrintable) {
  for (int a = 0; a < 256; ++a) {
    EXPECT_GE(Cp437ToUnicode(static_cast<uint8_t>(a)), 0x20u) << a;
    for (int b = a + 1; b < 256; ++b) {
      if (a == 0 && b == 0x20) continue;  // both show as a blank
      EXPECT_NE(Cp437ToUnicode(uint8_t(a)), Cp437ToUnicode(uint8_t(b))) << a << " " << b;
    }
  }
}

TEST(Cp437, WayBackForPrintableAndHighBytes) {
  for (int byte = 0x20; byte < 256; ++byte) {
    if (byte == 0x7F) continue;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(byte))), byte) << byte;
  }
  EXPECT_EQ(UnicodeToCp437(U'☺'), -1);  // would be a control code
  EXPECT_EQ(UnicodeToCp437(U'⌂'), -1);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  EXPECT_EQ(UnicodeToCp437(0x1F600), -1);
}

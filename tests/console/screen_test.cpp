/*
 * Checks the cell grid of a Screen without any terminal: characters are put, filled or scrolled,
 * and the cells are read back. RowText gives one code page byte per column, with '?' for a
 * character that has none, while RowUtf8 gives what is shown and skips the covered half of a wide
 * character. Columns and rows count from 0, and rectangles include their last column and row.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

namespace {

using platform::Cell;
using platform::Screen;

TEST(ScreenCells, ACharacterWithACodePageByteIsStoredAsThatByte) {
  Screen screen(8, 1);
  screen.Put(0, 0, 0x82, 0x1E);     // é as a code page byte
  screen.PutChar(1, 0, U'é', 0x1E);  // and as Unicode
  screen.PutChar(2, 0, U'€', 0x1E);
  screen.PutChar(3, 0, U'\x07', 0x1E);  // a control shows as its glyph
  screen.PutChar(4, 0, U'A', 0x1E);
  // There is one stored form for é. With two, cells that look alike would compare as different.
  EXPECT_EQ(screen.At(0, 0), screen.At(1, 0));
  EXPECT_EQ(screen.At(1, 0), (Cell{0x82, 0x1E}));
  EXPECT_EQ(screen.At(2, 0), (Cell{'?', 0x1E, U'€'}));
  EXPECT_EQ(screen.At(3, 0), (Cell{0x07, 0x1E}));
  EXPECT_EQ(screen.RowText(0), "\x82\x82?\x07" "A   ");
  EXPECT_EQ(screen.RowUtf8(0), "éé€•A   ");
}

TEST(ScreenCells, ScrollingAndFillingCarryUnicodeCells) {
  Screen screen(3, 2);
  screen.PutChar(1, 1, U'π', 0x07);
  screen.PutChar(2, 1, U'ł', 0x07);
  // Row 1 moves to row 0 and the given empty cell fills row 1. π has a code page byte and ł has
  // none, so both kinds of cell are carried.
  screen.ScrollUp(0, 0, 2, 1, Cell{});
  EXPECT_EQ(screen.RowUtf8(0), " πł");
  EXPECT_EQ(screen.RowUtf8(1), "   ");
  screen.Fill(0, 0, 2, 0, Cell::Of(U'ł', 0x07));
  EXPECT_EQ(screen.RowUtf8(0), "łłł");
}

TEST(ScreenCells, AWideCharacterTakesTwoCellsAndNeverLeavesHalfOfItself) {
  // Writing over either half blanks the other. In column 5 of six there is no room for two cells,
  // so the place stays blank, while PutChar squeezes 中 into one cell and leaves four blanks behind
  // it instead of three.
  struct Case {
    const char* name;
    void (*draw)(Screen&);
    const char* shown;
  } cases[] = {
      {"wide", [](Screen& s) { s.PutWide(1, 0, U'中', 7); }, " 中   "},
      {"not wide", [](Screen& s) { s.PutWide(1, 0, U'é', 7); }, " é    "},
      {"in one cell", [](Screen& s) { s.PutChar(1, 0, U'中', 7); }, " 中    "},
      {"in the last column", [](Screen& s) { s.PutWide(5, 0, U'中', 7); }, "      "},
      {"first half written over", [](Screen& s) { s.PutWide(1, 0, U'中', 7), s.Put(1, 0, 'x', 7); }, " x    "},
      {"second half written over", [](Screen& s) { s.PutWide(1, 0, U'中', 7), s.Put(2, 0, 'x', 7); }, "  x   "},
      {"a wide one over its half", [](Screen& s) { s.PutWide(1, 0, U'中', 7), s.PutWide(2, 0, U'文', 7); }, "  文  "},
      {"filled over its first half", [](Screen& s) { s.PutWide(1, 0, U'中', 7), s.Fill(0, 0, 1, 0, Cell{}); }, "      "},
      {"filled over its second half", [](Screen& s) { s.PutWide(1, 0, U'中', 7), s.Fill(2, 0, 3, 0, Cell{}); }, "      "},
      {"filled beside it", [](Screen& s) { s.PutWide(1, 0, U'中', 7), s.Fill(3, 0, 5, 0, Cell{'-', 7}); }, " 中---"},
  };
  for (const Case& c : cases) {
    Screen screen(6, 1);
    c.draw(screen);
    EXPECT_EQ(screen.RowUtf8(0), c.shown) << c.name;
  }
  Screen screen(6, 1);
  screen.PutWide(1, 0, U'中', 0x1E);
  EXPECT_TRUE(screen.At(1, 0).wide());
  EXPECT_TRUE(screen.At(2, 0).covered());
  EXPECT_EQ(screen.At(1, 0).Glyph(), U'中');
  EXPECT_EQ(screen.At(2, 0).attr, 0x1E);
  // The covered column counts as a blank, which keeps the text at six bytes for six columns.
  EXPECT_EQ(screen.RowText(0), " ?    ");
}

TEST(ScreenCells, WideCharactersAreTheEastAsianWideOnes) {
  for (char32_t c : {U'中', U'\uFF21' /* fullwidth A */, U'가', U'😀', U'⌚', U'\U00020000'})
    EXPECT_TRUE(platform::IsWide(c)) << static_cast<uint32_t>(c);
  // Near misses: halfwidth katakana is narrow where fullwidth A is wide, and U+303F is narrow
  // although it stands among wide CJK symbols.
  for (char32_t c : {U'a', U'é', U'Ω', U'€', U'─', U'ｱ' /* halfwidth katakana */, U'\u0301', U'\u303F'})
    EXPECT_FALSE(platform::IsWide(c)) << static_cast<uint32_t>(c);
}

}  // namespace

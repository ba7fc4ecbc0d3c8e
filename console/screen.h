// The screen model: a grid of cells, each a character and a colour
// attribute, plus the cursor. Everything above the platform draws here; a
// terminal backend presents it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Attribute byte as on the PC text screen: bits 0-3 text colour, bits 4-6
// background, bit 7 blink.
inline constexpr uint8_t MakeAttribute(uint8_t text, uint8_t background, bool blink = false) {
  return static_cast<uint8_t>((text & 0x0F) | (background & 0x07) << 4 | (blink ? 0x80 : 0));
}

// Whether a terminal draws the character two columns wide (CJK, fullwidth
// forms, emoji), from Unicode's East Asian Width: the same answer on every
// machine, whatever its locale.
bool IsWide(char32_t ch);

// A cell holds a code page 437 byte, or a Unicode character that code page
// lacks. A character that has a byte is always stored as that byte, so equal
// glyphs make equal cells whichever way they were written. A character put
// in two cells (Screen::PutWide) is a wide cell, and the cell to its right
// is covered by it; the screen never leaves half of one (see Screen::Set).
struct Cell {
  // Values of `other` beyond Unicode: a covered cell, and the flag of a wide
  // cell beside its character.
  static constexpr char32_t kCovered = 0x110000;
  static constexpr char32_t kWide = 0x200000;

  uint8_t ch = ' ';  // '?' when `other` is set, ' ' in a covered cell
  uint8_t attr = 0x07;
  char32_t other = 0;
  bool operator==(const Cell&) const = default;

  // What the cell shows, as Unicode (a covered cell: a blank).
  char32_t Glyph() const;
  bool wide() const { return (other & kWide) != 0; }
  bool covered() const { return other == kCovered; }
  static Cell Of(char32_t ch, uint8_t attr);
  static Cell Covered(uint8_t attr) { return Cell{' ', attr, kCovered}; }
};

class Screen {
 public:
  Screen(int width = 80, int height = 25);

  int width() const { return width_; }
  int height() const { return height_; }
  // Changes the size; the contents become blank cells in light grey on black.
  void Resize(int width, int height);

  // 0-based column and row; positions outside the grid are ignored / blank.
  void Put(int col, int row, uint8_t ch, uint8_t attr);
  // A Unicode character in one cell (controls below 0x20 show as their code
  // page glyphs).
  void PutChar(int col, int row, char32_t ch, uint8_t attr);
  // The same, except that a wide character (IsWide) takes this cell and the
  // next, as a terminal draws it; with no next cell it shows as a blank.
  void PutWide(int col, int row, char32_t ch, uint8_t attr);
  // Writing over either half of a wide character blanks its other half.
  void Set(int col, int row, Cell cell);
  Cell At(int col, int row) const {
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return Cell{};
    return cells_[static_cast<size_t>(row) * width_ + col];
  }
  // Whether a row holds the same cells as that row of `other` (a screen of
  // the same width).
  bool SameRow(int row, const Screen& other) const;
  // Makes this screen (of the same size) show what `from` shows, writing
  // only the cells that differ, row by row.
  void CopyChanged(const Screen& from);
  void Fill(int left, int top, int right, int bottom, Cell cell);  // inclusive, 0-based
  // Moves rows top+1..bottom of columns left..right up by one; the last row
  // becomes `blank`.
  void ScrollUp(int left, int top, int right, int bottom, Cell blank);

  void SetCursor(int col, int row) {
    cursorCol_ = col;
    cursorRow_ = row;
    ++version_;
  }
  int cursorCol() const { return cursorCol_; }
  int cursorRow() const { return cursorRow_; }
  void SetCursorVisible(bool visible) {
    cursorVisible_ = visible;
    ++version_;
  }
  bool cursorVisible() const { return cursorVisible_; }

  // Bumped on every change; backends compare it to skip idle presents.
  uint64_t version() const { return version_; }

  // Test helpers: one row's characters as cp437 bytes ('?' for a character
  // the code page lacks), the same row as it looks in UTF-8 (a covered cell
  // adds nothing: its wide character fills it), and its attributes.
  std::string RowText(int row) const;
  std::string RowUtf8(int row) const;
  std::vector<uint8_t> RowAttributes(int row) const;

 private:
  int width_;
  int height_;
  std::vector<Cell> cells_;
  int cursorCol_ = 0;
  int cursorRow_ = 0;
  bool cursorVisible_ = true;
  uint64_t version_ = 1;

  Cell& CellAt(int col, int row) { return cells_[static_cast<size_t>(row) * width_ + col]; }
  // After columns left..right of a row were written: a wide character or a
  // covered cell just outside them that lost its other half becomes a blank.
  void MendEdges(int row, int left, int right);
};

}  // namespace platform

/*
 * Holds a grid of character cells, row after row in one vector, in which a wide character takes
 * two: the character itself, then a covered cell. Single writes end in Set, which ignores places
 * off the grid and blanks the half left over when the other is overwritten. Fill and ScrollUp
 * write whole runs past Set, then call MendEdges for the same repair. Set, Fill and Resize raise
 * version_; CopyChanged writes just the cells that differ.
 */
#include "console/screen.h"

#include <algorithm>
#include <iterator>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// Both ends belong to the range.
struct Range {
  char32_t first, last;
};
// East Asian Wide and Fullwidth characters (Unicode 15), in order.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F202},
    {0x1F210, 0x1F23B}, {0x1F240, 0x1F248}, {0x1F250, 0x1F251}, {0x1F260, 0x1F265}, {0x1F300, 0x1F320},
    {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3},
    {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC},
    {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596},
    {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2},
    {0x1F6D5, 0x1F6D7}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F93A},
    {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

Cell Blank(uint8_t attr) { return Cell{' ', attr}; }

}  // namespace

// The last range that starts at or below ch is the only one that can hold it, so kWide must stay
// sorted without overlaps. For 0x231C that is 0x231A to 0x231B, so the answer is false. The first
// test keeps after - 1 from pointing before the table.
bool IsWide(char32_t ch) {
  if (ch < kWide[0].first) return false;
  auto after = std::upper_bound(std::begin(kWide), std::end(kWide), ch,
                                [](char32_t c, const Range& r) { return c < r.first; });
  return ch <= (after - 1)->last;
}

// Inside Cell, kWide is the class's flag, not the table above; masking it off leaves the bare
// character. kCovered is tested first because it is a mark in the same field, not a character.
char32_t Cell::Glyph() const {
  if (other == kCovered) return U' ';
  return other != 0 ? other & ~kWide : Cp437ToUnicode(ch);
}

Cell Cell::Of(char32_t ch, uint8_t attr) {
  if (ch < 0x20 || ch == 0x7F) return Cell{static_cast<uint8_t>(ch), attr};
  int byte = UnicodeToCp437(ch);
  if (byte >= 0) return Cell{static_cast<uint8_t>(byte), attr};
  // Code that reads only ch sees '?'; the real character is in other.
  return Cell{'?', attr, ch};
}

Screen::Screen(int width, int height) { Resize(width, height); }

// Clears the cells. A size below 1 becomes 1, so the cursor limits never fall below 0.
void Screen::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  cells_.assign(static_cast<size_t>(width_) * height_, Cell{});
  cursorCol_ = std::min(cursorCol_, width_ - 1);
  cursorRow_ = std::min(cursorRow_, height_ - 1);
  ++version_;
}

void Screen::Put(int col, int row, uint8_t ch, uint8_t attr) { Set(col, row, Cell{ch, attr}); }

void Screen::PutChar(int col, int row, char32_t ch, uint8_t attr) { Set(col, row, Cell::Of(ch, attr)); }

void Screen::PutWide(int col, int row, char32_t ch, uint8_t attr) {
  if (!IsWide(ch)) return PutChar(col, row, ch, attr);
  // No room for the second half: at width 80, column 79 gets a blank.
  if (col + 1 >= width_) return Set(col, row, Blank(attr));
  Set(col, row, Cell{'?', attr, ch | Cell::kWide});
  Set(col + 1, row, Cell::Covered(attr));
}

void Screen::Set(int col, int row, Cell cell) {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return;
  Cell& at = CellAt(col, row);
  const Cell old = at;
  at = cell;
  ++version_;
  if (old.other == 0) return;  // neither half of a wide character
  // A copy writes a wide character before its covered cell: only what was
  // there is mended, never what is still to come.
  if (old.wide() && !cell.wide() && col + 1 < width_ && CellAt(col + 1, row).covered())
    CellAt(col + 1, row) = Blank(CellAt(col + 1, row).attr);
  // With a wide character in columns 4 and 5, a plain one put in 5 blanks 4, which keeps its own
  // colours.
  if (old.covered() && !cell.covered() && col > 0 && CellAt(col - 1, row).wide())
    CellAt(col - 1, row) = Blank(CellAt(col - 1, row).attr);
}

// left and right must lie in the row. The first and third tests blank a half outside the block
// whose partner was overwritten, the second and fourth a half inside it whose partner did not come
// along.
void Screen::MendEdges(int row, int left, int right) {
  if (left > 0 && CellAt(left - 1, row).wide() && !CellAt(left, row).covered())
    CellAt(left - 1, row) = Blank(CellAt(left - 1, row).attr);
  if (CellAt(left, row).covered() && !(left > 0 && CellAt(left - 1, row).wide()))
    CellAt(left, row) = Blank(CellAt(left, row).attr);
  if (right + 1 < width_ && CellAt(right + 1, row).covered() && !CellAt(right, row).wide())
    CellAt(right + 1, row) = Blank(CellAt(right + 1, row).attr);
  if (CellAt(right, row).wide() && !(right + 1 < width_ && CellAt(right + 1, row).covered()))
    CellAt(right, row) = Blank(CellAt(right, row).attr);
}

// Reads width_ cells from other, so its rows must be at least that long.
bool Screen::SameRow(int row, const Screen& other) const {
  auto mine = cells_.begin() + static_cast<long>(row) * width_;
  return std::equal(mine, mine + width_, other.cells_.begin() + static_cast<long>(row) * other.width_);
}

void Screen::CopyChanged(const Screen& from) {
  // In order, so a wide cell is written before the cell it covers.
  for (int row = 0; row < height_; ++row) {
    if (SameRow(row, from)) continue;
    for (int col = 0; col < width_; ++col) {
      // Indexed by this screen's width_, so both must have the same width, and from at least as
      // many rows.
      const Cell& c = from.cells_[static_cast<size_t>(row) * width_ + col];
      if (!(CellAt(col, row) == c)) Set(col, row, c);
    }
  }
}

void Screen::Fill(int left, int top, int right, int bottom, Cell cell) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_ - 1);
  bottom = std::min(bottom, height_ - 1);
  // Without left <= right, a block wholly off one side would reach MendEdges with a column outside
  // the row.
  for (int row = top; row <= bottom && left <= right; ++row) {
    std::fill_n(cells_.begin() + static_cast<long>(row) * width_ + left, right - left + 1, cell);
    MendEdges(row, left, right);
  }
  ++version_;
}

void Screen::ScrollUp(int left, int top, int right, int bottom, Cell blank) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_ - 1);
  bottom = std::min(bottom, height_ - 1);
  if (left > right || top > bottom) return;
  // Top down, so each row is read before it is overwritten: for rows 2 to 4, 3 goes to 2, 4 to 3,
  // and Fill blanks 4.
  for (int row = top; row < bottom; ++row) {
    std::copy_n(cells_.begin() + static_cast<long>(row + 1) * width_ + left, right - left + 1,
                cells_.begin() + static_cast<long>(row) * width_ + left);
    MendEdges(row, left, right);
  }
  Fill(left, bottom, right, bottom, blank);
}

std::string Screen::RowText(int row) const {
  std::string text;
  for (int col = 0; col < width_; ++col) text.push_back(static_cast<char>(At(col, row).ch));
  return text;
}

// Covered cells are skipped because the wide character before them already fills both columns.
std::string Screen::RowUtf8(int row) const {
  std::string text;
  for (int col = 0; col < width_; ++col)
    if (!At(col, row).covered()) AppendUtf8(text, At(col, row).Glyph());
  return text;
}

std::vector<uint8_t> Screen::RowAttributes(int row) const {
  std::vector<uint8_t> attrs;
  attrs.reserve(static_cast<size_t>(width_));
  for (int col = 0; col < width_; ++col) attrs.push_back(At(col, row).attr);
  return attrs;
}

}  // namespace platform

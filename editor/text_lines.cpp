#include "editor/text_lines.h"

#include <algorithm>

#include "console/screen.h"

namespace editor {

namespace {

bool IsBreak(uint8_t c) { return c == kCR || c == kLF; }

}  // namespace

bool IsWordGlyph(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  if (c < 0x100) return (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0xAA || c == 0xB5 || c == 0xBA;
  // General punctuation up to the symbol blocks (arrows, box drawing, ...),
  // the CJK punctuation and the pictographs.
  return !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F) && !(c >= 0x1F000 && c <= 0x1FBFF);
}

platform::Utf8Char CharAt(const TextBuffer& text, size_t pos) {
  if (pos < text.size() && text[pos] < 0x80) return {text[pos], 1, true};
  char bytes[4];
  size_t n = 0;
  for (; n < 4 && pos + n < text.size(); ++n) bytes[n] = static_cast<char>(text[pos + n]);
  return platform::DecodeUtf8(std::string_view(bytes, n), 0);
}

size_t PrevCharStart(const TextBuffer& text, size_t pos) {
  if (pos > text.size()) pos = text.size();
  // A character is at most four bytes long and every well-formed one is
  // recognised from its own bytes, so four bytes back are enough to find it.
  size_t from = pos >= 4 ? pos - 4 : 0;
  char bytes[4];
  for (size_t i = from; i < pos; ++i) bytes[i - from] = static_cast<char>(text[i]);
  return from + platform::PreviousUtf8Start(std::string_view(bytes, pos - from), pos - from);
}

char32_t GlyphAt(const TextBuffer& text, size_t pos) { return platform::Utf8Glyph(CharAt(text, pos)); }

bool WordAt(const TextBuffer& text, size_t pos) { return pos < text.size() && IsWordGlyph(GlyphAt(text, pos)); }

bool WordBefore(const TextBuffer& text, size_t pos) { return pos > 0 && WordAt(text, PrevCharStart(text, pos)); }

size_t LineStart(const TextBuffer& text, size_t pos) { return text.lines().StartOf(LineNumber(text, pos)); }

size_t LineEnd(const TextBuffer& text, size_t pos) {
  while (pos < text.size() && !IsBreak(text[pos])) ++pos;
  return pos;
}

size_t NextLineStart(const TextBuffer& text, size_t pos) {
  size_t end = LineEnd(text, pos);
  if (end >= text.size()) return text.size();
  if (text[end] == kCR && end + 1 < text.size() && text[end + 1] == kLF) return end + 2;
  return end + 1;
}

size_t PrevLineStart(const TextBuffer& text, size_t pos) {
  size_t start = LineStart(text, pos);
  return start == 0 ? 0 : LineStart(text, start - 1);
}

int LineNumber(const TextBuffer& text, size_t pos) { return text.lines().LineOf(std::min(pos, text.size())); }

int LineCount(const TextBuffer& text) { return text.lines().count(); }

size_t LineAt(const TextBuffer& text, int line) { return text.lines().StartOf(line); }

namespace {
// Inlined into the column scans, which take one step a byte: a call per byte
// there cost about as much as the step, and more or less as the linker placed it.
inline Place Step(const TextBuffer& text, size_t pos, int column) {
  uint8_t first = text[pos];
  if (first == kTab) return {pos + 1, (column / kTabWidth + 1) * kTabWidth};
  if (first < 0x80) return {pos + 1, column + 1};
  platform::Utf8Char c = CharAt(text, pos);
  return {pos + c.length, column + (platform::IsWide(platform::Utf8Glyph(c)) ? 2 : 1)};
}
}  // namespace

Place StepAt(const TextBuffer& text, size_t pos, int column) { return Step(text, pos, column); }

int ColumnFrom(const TextBuffer& text, Place from, size_t to) {
  while (from.pos < to) from = Step(text, from.pos, from.column);
  return from.column;
}

int ColumnOf(const TextBuffer& text, size_t pos) { return ColumnFrom(text, {LineStart(text, pos), 0}, pos); }

int WidestLine(const TextBuffer& text, size_t from, size_t to) {
  int widest = 0;
  for (size_t pos = LineStart(text, from);;) {
    size_t end = LineEnd(text, pos);
    widest = std::max(widest, ColumnFrom(text, {pos, 0}, end));
    size_t next = NextLineStart(text, pos);
    if (next == pos || end >= to || end == text.size()) return widest;
    pos = next;
  }
}

Place PlaceAtColumn(const TextBuffer& text, Place from, int column) {
  size_t end = LineEnd(text, from.pos);
  while (from.pos < end) {
    Place next = Step(text, from.pos, from.column);
    if (next.column > column) break;
    from = next;
  }
  return from;
}

size_t PosAtColumn(const TextBuffer& text, size_t lineStart, int column) {
  return PlaceAtColumn(text, {lineStart, 0}, column).pos;
}

size_t NextCharPos(const TextBuffer& text, size_t pos) {
  if (pos >= text.size()) return text.size();
  if (text[pos] == kCR && pos + 1 < text.size() && text[pos + 1] == kLF) return pos + 2;
  return pos + CharAt(text, pos).length;
}

size_t PrevCharPos(const TextBuffer& text, size_t pos) {
  if (pos == 0) return 0;
  if (pos >= 2 && text[pos - 1] == kLF && text[pos - 2] == kCR) return pos - 2;
  return PrevCharStart(text, pos);
}

size_t NextWordPos(const TextBuffer& text, size_t pos) {
  while (WordAt(text, pos)) pos = NextCharPos(text, pos);
  while (pos < text.size() && !WordAt(text, pos)) pos = NextCharPos(text, pos);
  return pos;
}

size_t PrevWordPos(const TextBuffer& text, size_t pos) {
  while (pos > 0 && !WordBefore(text, pos)) pos = PrevCharPos(text, pos);
  while (WordBefore(text, pos)) pos = PrevCharStart(text, pos);
  return pos;
}

}  // namespace editor

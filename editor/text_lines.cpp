#include "editor/text_lines.h"

namespace editor {

namespace {

bool IsBreak(uint8_t c) { return c == kCR || c == kLF; }

// Whether a line starts at pos (pos > 0): after an LF, or after a CR that
// no LF follows.
bool StartsLine(const TextBuffer& text, size_t pos) {
  uint8_t before = text[pos - 1];
  if (before == kLF) return true;
  return before == kCR && (pos >= text.size() || text[pos] != kLF);
}

}  // namespace

bool IsWordChar(uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

size_t LineStart(const TextBuffer& text, size_t pos) {
  if (pos > text.size()) pos = text.size();
  while (pos > 0 && !StartsLine(text, pos)) --pos;
  return pos;
}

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

int LineNumber(const TextBuffer& text, size_t pos) {
  if (pos > text.size()) pos = text.size();
  int line = 0;
  for (size_t i = 1; i <= pos; ++i) {
    if (IsBreak(text[i - 1]) && StartsLine(text, i)) ++line;
  }
  return line;
}

int LineCount(const TextBuffer& text) { return LineNumber(text, text.size()) + 1; }

size_t LineAt(const TextBuffer& text, int line) {
  size_t pos = 0;
  for (int i = 0; i < line; ++i) {
    size_t next = NextLineStart(text, pos);
    if (next == pos || (next == text.size() && LineEnd(text, pos) == text.size())) break;
    pos = next;
  }
  return pos;
}

int ColumnOf(const TextBuffer& text, size_t pos) {
  int column = 0;
  for (size_t i = LineStart(text, pos); i < pos; ++i) {
    column = text[i] == kTab ? (column / kTabWidth + 1) * kTabWidth : column + 1;
  }
  return column;
}

size_t PosAtColumn(const TextBuffer& text, size_t lineStart, int column) {
  size_t end = LineEnd(text, lineStart);
  int shown = 0;
  size_t pos = lineStart;
  while (pos < end) {
    int next = text[pos] == kTab ? (shown / kTabWidth + 1) * kTabWidth : shown + 1;
    if (next > column) break;
    shown = next;
    ++pos;
  }
  return pos;
}

size_t NextCharPos(const TextBuffer& text, size_t pos) {
  if (pos >= text.size()) return text.size();
  if (text[pos] == kCR && pos + 1 < text.size() && text[pos + 1] == kLF) return pos + 2;
  return pos + 1;
}

size_t PrevCharPos(const TextBuffer& text, size_t pos) {
  if (pos == 0) return 0;
  if (pos >= 2 && text[pos - 1] == kLF && text[pos - 2] == kCR) return pos - 2;
  return pos - 1;
}

size_t NextWordPos(const TextBuffer& text, size_t pos) {
  while (pos < text.size() && IsWordChar(text[pos])) ++pos;
  while (pos < text.size() && !IsWordChar(text[pos])) ++pos;
  return pos;
}

size_t PrevWordPos(const TextBuffer& text, size_t pos) {
  while (pos > 0 && !IsWordChar(text[pos - 1])) --pos;
  while (pos > 0 && IsWordChar(text[pos - 1])) --pos;
  return pos;
}

}  // namespace editor

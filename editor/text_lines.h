// Characters, lines, columns and words of a text buffer. The text is UTF-8;
// a byte that is not part of a well-formed character is a character of its
// own (shown as its code page 437 glyph). A line ends with CR LF, or with a
// lone CR or LF (files written elsewhere); the cursor never stands between
// the CR and the LF of a pair, nor inside a character. Columns count
// characters, and a tab as the blanks up to the next multiple of 8.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/text_buffer.h"
#include "platform/utf8.h"

namespace editor {

inline constexpr uint8_t kCR = 13;
inline constexpr uint8_t kLF = 10;
inline constexpr uint8_t kTab = 9;
inline constexpr int kTabWidth = 8;

// Letters, digits and "_" make words: ASCII and Latin-1 letters, and the
// characters beyond Latin-1 apart from punctuation and symbols.
bool IsWordGlyph(char32_t glyph);

// The character that starts at pos, and the start of the one before pos.
platform::Utf8Char CharAt(const TextBuffer& text, size_t pos);
size_t PrevCharStart(const TextBuffer& text, size_t pos);
// What the character at pos looks like (see platform::Utf8Glyph).
char32_t GlyphAt(const TextBuffer& text, size_t pos);
// Whether the character at / before pos belongs to a word.
bool WordAt(const TextBuffer& text, size_t pos);
bool WordBefore(const TextBuffer& text, size_t pos);

// The start of the line that holds pos.
size_t LineStart(const TextBuffer& text, size_t pos);
// Where the line that holds pos ends: its CR or LF, or the end of the text.
size_t LineEnd(const TextBuffer& text, size_t pos);
// The start of the next line (the end of the text on the last line).
size_t NextLineStart(const TextBuffer& text, size_t pos);
// The start of the previous line (0 on the first line).
size_t PrevLineStart(const TextBuffer& text, size_t pos);

// The line number (0-based) of pos, the number of lines (at least 1) and the
// start of a line (the last line's start for lines past the end).
int LineNumber(const TextBuffer& text, size_t pos);
int LineCount(const TextBuffer& text);
size_t LineAt(const TextBuffer& text, int line);

// A place in a line: a position and the column it is shown at.
struct Place {
  size_t pos = 0;
  int column = 0;
};

// The character at pos shown from `column`: the start of the next one and
// the column after it. A tab reaches the next tab stop and a wide character
// (platform::IsWide) takes two columns; ASCII costs no decoding.
Place StepAt(const TextBuffer& text, size_t pos, int column);
// The column reached from `from` by the characters before `to` (on its line).
int ColumnFrom(const TextBuffer& text, Place from, size_t to);
// The shown column of pos within its line.
int ColumnOf(const TextBuffer& text, size_t pos);
// The width of the widest of the lines from the one that holds `from` to
// the one that holds `to`.
int WidestLine(const TextBuffer& text, size_t from, size_t to);
// The character shown at `column`, found from `from` (a place at or before
// it on the line), or the line's end when the line is shorter; a tab's
// blanks and both halves of a wide character all belong to it.
Place PlaceAtColumn(const TextBuffer& text, Place from, int column);
// The same from the start of a line.
size_t PosAtColumn(const TextBuffer& text, size_t lineStart, int column);

// One character on, or back, taking a CR LF pair as one.
size_t NextCharPos(const TextBuffer& text, size_t pos);
size_t PrevCharPos(const TextBuffer& text, size_t pos);
// The start of the next word, or of this or the previous one.
size_t NextWordPos(const TextBuffer& text, size_t pos);
size_t PrevWordPos(const TextBuffer& text, size_t pos);

}  // namespace editor

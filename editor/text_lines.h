// Lines, columns and words of a text buffer. A line ends with CR LF, or
// with a lone CR or LF (files written elsewhere); the cursor never stands
// between the CR and the LF of a pair. Columns count a tab as the blanks up
// to the next multiple of 8.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/text_buffer.h"

namespace editor {

inline constexpr uint8_t kCR = 13;
inline constexpr uint8_t kLF = 10;
inline constexpr uint8_t kTab = 9;
inline constexpr int kTabWidth = 8;

bool IsWordChar(uint8_t c);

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

// The shown column of pos within its line.
int ColumnOf(const TextBuffer& text, size_t pos);
// The position in the line starting at lineStart shown at `column`, or the
// line's end when the line is shorter; a tab's blanks all belong to it.
size_t PosAtColumn(const TextBuffer& text, size_t lineStart, int column);

// One character on, or back, taking a CR LF pair as one.
size_t NextCharPos(const TextBuffer& text, size_t pos);
size_t PrevCharPos(const TextBuffer& text, size_t pos);
// The start of the next word, or of this or the previous one.
size_t NextWordPos(const TextBuffer& text, size_t pos);
size_t PrevWordPos(const TextBuffer& text, size_t pos);

}  // namespace editor

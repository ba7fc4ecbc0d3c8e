// Code page 437, the PC's character set, and its Unicode equivalents: every
// byte the program writes is shown as its glyph, and typed Unicode text is
// taken back into the bytes the program works in.
#pragma once

#include <cstdint>

namespace platform {

// The glyph of a code page 437 byte (0x00 shows as a blank).
char32_t Cp437ToUnicode(uint8_t byte);

// The code page 437 byte of a Unicode character, or -1 when it has none.
// Characters below 0x20 and 0x7F are control codes here, never glyphs, so
// only printable ASCII and the bytes 0x80-0xFF are given back.
int UnicodeToCp437(char32_t ch);

}  // namespace platform

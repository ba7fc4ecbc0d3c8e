// The two packet images of a TEXT variable, built in memory before the
// calculator is contacted: the VAR packet (header image) and the ACK plus
// DATA packet (data image), and the conversion of a file's bytes into the
// variable's text.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "text/char_table.h"

namespace text {

// The header image holds at most 100 bytes: a name of up to 88 characters.
inline constexpr size_t kHeaderImageCapacity = 100;
inline constexpr size_t kMaxNameLength = kHeaderImageCapacity - 12;
// The DATA packet's 16-bit length field counts the text plus 11 bytes.
inline constexpr uint32_t kMaxTextLength = 0xFFFF - 11;

// Data image layout: 4-byte ACK, DATA header, 4 zero bytes, two big-endian
// sizes, the first line's start byte, then the text at offset 17.
inline constexpr size_t kTextOffset = 17;
inline constexpr size_t kDataImageOverhead = 21;

inline constexpr uint8_t kTextType = 0x0B;
inline constexpr uint8_t kLineStart = 0x20;
inline constexpr uint8_t kTextTag = 0xE0;

// The VAR packet announcing a text of `textLength` bytes named `name`
// (n + 12 bytes). The caller keeps to kMaxNameLength and kMaxTextLength.
std::vector<uint8_t> BuildHeaderImage(std::string_view name, uint32_t textLength);

// A data image of textLength + 21 bytes with everything in front of the text
// filled in; the text goes at kTextOffset.
std::vector<uint8_t> StartDataImage(uint32_t textLength);
// Writes the end of the variable and the DATA packet's checksum behind the
// text, which must be in place.
void FinishDataImage(std::vector<uint8_t>& image);

// Converts `length` bytes, each obtained from `nextByte`, into out[0 ..
// length - 1]: each byte is translated by `table`; a carriage return is kept
// and the byte that follows it becomes a blank, the start of the next line.
// A carriage return that is the last byte is kept and nothing is read after
// it. `beforeByte(i)` is called before the i-th byte (1-based) is read,
// except for a byte that follows a carriage return.
void ConvertText(uint32_t length, const std::function<uint8_t()>& nextByte,
                 const std::function<void(uint32_t)>& beforeByte, const CharTable& table,
                 uint8_t* out);

// The whole data image of a file's bytes.
std::vector<uint8_t> BuildDataImage(std::span<const uint8_t> fileBytes, const CharTable& table);

// The percentage shown before byte i of t: i / t times 100, truncated.
int ProgressPercent(uint32_t i, uint32_t t);

}  // namespace text

// The two packet images of a TEXT variable, built in memory before the
// calculator is contacted: the VAR packet (header image) and the ACK plus
// DATA packet (data image), and the conversion of a file's bytes into the
// variable's text.
#pragma once

#include <cstddef>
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

// How a file's bytes become the variable's text. A carriage return is kept
// and the byte that follows it becomes a blank, the start of the next line;
// with `lineFeedEndsLine` a line feed that no carriage return precedes ends
// a line the same way (a Linux text). Every byte is first translated by
// `table`.
struct TextRules {
  const CharTable& table;
  bool lineFeedEndsLine;
};
// A PC text: its own bytes, LF or CR LF line ends.
TextRules PcTextRules();
// An HP-48 text: its character table, CR LF line ends only.
TextRules Hp48TextRules();

// The text of the variable. A carriage return that is the last byte is kept
// and nothing follows it. `beforeByte(i)` is called before the i-th byte
// (1-based) is taken, except for a byte that follows a carriage return.
std::vector<uint8_t> ConvertText(std::span<const uint8_t> bytes, const TextRules& rules,
                                 const std::function<void(uint32_t)>& beforeByte = {});

// The whole data image of a converted text (at most kMaxTextLength bytes).
std::vector<uint8_t> BuildDataImage(std::span<const uint8_t> text);

// The bytes of a PC text file in the TI-92's characters: a file that is
// valid UTF-8 character by character (a byte order mark dropped), with
// `missing` counting the characters sent as "?"; any other file byte for
// byte, as files made of the TI-92's own bytes are.
struct PcText {
  std::vector<uint8_t> bytes;
  size_t missing = 0;
};
PcText PcTextBytes(std::span<const uint8_t> file);

// A file's bytes as the text of the TEXT variable a send makes of them: a
// PC text in the TI-92's characters first (PcTextBytes), then converted by
// `rules`; `beforeByte(i, n)` as ConvertText's, n the bytes converted.
// `fits` is false when the text is longer than a TEXT variable holds.
struct VariableText {
  std::vector<uint8_t> text;
  size_t missing = 0;  // characters of a UTF-8 file sent as "?"
  bool fits = true;
};
VariableText TextOfFile(std::vector<uint8_t> file, const TextRules& rules,
                        const std::function<void(uint32_t, uint32_t)>& beforeByte = {});

// The most bytes a file may hold and still make a text that fits: a
// character of a PC text takes at most four bytes of UTF-8 and gives at
// least one; an HP-48 text gives a byte for each of its own.
size_t MostFileBytes(const TextRules& rules);

// The percentage shown before byte i of t: i / t times 100, truncated.
int ProgressPercent(uint32_t i, uint32_t t);

}  // namespace text

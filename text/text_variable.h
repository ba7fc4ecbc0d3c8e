// A TEXT variable on the PC side of a conversion: made from a PC text file
// exactly as the text send makes it, and turned back into a Linux text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ti92/models.h"

namespace text {

// The data image a text send builds from a PC text file, and how many of
// its characters were put in as "?". `fits` is false, and the image empty,
// when the text is longer than a TEXT variable holds.
struct PcTextImage {
  std::vector<uint8_t> image;
  size_t missing = 0;
  bool fits = true;
};
PcTextImage BuildPcTextImage(std::span<const uint8_t> file);

// What a text send (`done` "sent") or a conversion ("written") adds to its
// last line when characters of a UTF-8 file have no form on the model:
// "3 characters have no TI-89 form; sent as ?".
std::string MissingCharactersLine(size_t missing, ti92::Model model, std::string_view done);

// What a variable file stores of a data image: the DATA packet's data and
// checksum, which follow the ACK and the DATA header.
std::span<const uint8_t> DataBlockOf(std::span<const uint8_t> image);

// A TEXT variable's lines as UTF-8 with LF line ends: each line's start
// byte dropped, the TI-92's characters converted. `contents` is the
// variable itself: two sizes, the text, its end byte and tag.
std::string PcTextOfTextVariable(std::span<const uint8_t> contents);

}  // namespace text

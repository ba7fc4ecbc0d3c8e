// The calculator's screen as a picture: a PNG file's bytes, and a preview in
// braille characters for the text screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace transfer {

// 240x128 (or the width and height given, rows of width / 8 bytes), two
// colours: black on the calculator's grey-green. Empty when the PNG library
// failed or the pixels are too few.
std::vector<uint8_t> EncodeScreenPng(const std::vector<uint8_t>& pixels, size_t width = 240, size_t height = 128);

// Half resolution (120x64 of 240x128), each braille cell 2x4 of those
// points: 16 rows of 60 characters (13 of 40 for 160x100; points below the
// last row are light). A point is dark when any of its four pixels is.
// Empty when the pixels are too few.
std::vector<std::u32string> BraillePreview(const std::vector<uint8_t>& pixels, size_t width = 240,
                                           size_t height = 128);

}  // namespace transfer

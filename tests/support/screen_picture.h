// The whole screen against a picture written in the test: every cell's
// character and colour, so that nothing drawn in the wrong place or colour
// slips past a search for a substring.
//
//   EXPECT_TRUE(ScreenIs({
//       .text = {"╔══╗", ...},   // 25 rows, as the terminal shows them
//       .colors = {"yyyy", ...}, // 25 rows of letters
//       .legend = {{'y', 0x0E}, ...},
//   }));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/screen.h"
#include "platform/utf8.h"

namespace testing_support {

struct ScreenPicture {
  // One string per screen row in UTF-8, as Screen::RowUtf8 gives it (the
  // glyph of each code page 437 byte, a wide character once for its two
  // cells); a shorter row is padded with blanks.
  std::vector<std::string> text;
  // One letter per cell, mapped to an attribute by `legend`; a shorter row
  // repeats its last letter to the end.
  std::vector<std::string> colors;
  std::map<char, uint8_t> legend;
};

namespace picture_detail {

inline std::string Padded(const std::string& row, size_t width, char fill) {
  std::string out = row.substr(0, width);
  out.resize(width, fill);
  return out;
}

inline std::string PaddedUtf8(const std::string& row, size_t width) {
  size_t cells = 0;
  for (size_t at = 0; at < row.size();) {
    platform::Utf8Char c = platform::DecodeUtf8(row, at);
    cells += platform::IsWide(c.ch) ? 2 : 1;
    at += c.length;
  }
  return cells < width ? row + std::string(width - cells, ' ') : row;
}

inline std::string ColorRow(const platform::Screen& screen, int row, const std::map<char, uint8_t>& legend) {
  std::string letters;
  for (int col = 0; col < screen.width(); ++col) {
    char letter = '?';
    for (const auto& [l, attr] : legend)
      if (attr == screen.At(col, row).attr) letter = l;
    letters += letter;
  }
  return letters;
}

inline std::string Attributes(const platform::Screen& screen, int row) {
  std::ostringstream out;
  out << std::hex;
  for (int col = 0; col < screen.width(); ++col) out << (col ? " " : "") << int(screen.At(col, row).attr);
  return out.str();
}

}  // namespace picture_detail

inline ::testing::AssertionResult ScreenMatches(const platform::Screen& screen, const ScreenPicture& picture) {
  using namespace picture_detail;
  const size_t height = static_cast<size_t>(screen.height()), width = static_cast<size_t>(screen.width());
  if (picture.text.size() != height || picture.colors.size() != height)
    return ::testing::AssertionFailure() << "the picture has " << picture.text.size() << " text rows and "
                                         << picture.colors.size() << " colour rows; the screen has " << height;
  std::ostringstream faults;
  for (size_t r = 0; r < height; ++r) {
    const int row = static_cast<int>(r);
    const std::string text = PaddedUtf8(picture.text[r], width);
    const std::string colors = Padded(picture.colors[r], width, picture.colors[r].empty() ? ' ' : picture.colors[r].back());
    if (screen.RowUtf8(row) != text)
      faults << "row " << r + 1 << " text\n  expected |" << text << "|\n  actual   |" << screen.RowUtf8(row) << "|\n";
    std::string expectedColors;
    for (char letter : colors) {
      auto it = picture.legend.find(letter);
      if (it == picture.legend.end()) return ::testing::AssertionFailure() << "no colour for letter '" << letter << "'";
      expectedColors += letter;
    }
    const std::string actualColors = ColorRow(screen, row, picture.legend);
    bool same = true;
    for (size_t c = 0; c < width; ++c)
      same = same && screen.At(static_cast<int>(c), row).attr == picture.legend.at(colors[c]);
    if (!same)
      faults << "row " << r + 1 << " colours\n  expected |" << expectedColors << "|\n  actual   |" << actualColors
             << "|  (" << Attributes(screen, row) << ")\n";
  }
  if (faults.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen differs from the picture:\n" << faults.str();
}

}  // namespace testing_support

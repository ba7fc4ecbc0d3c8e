#include "sim/screen_image.h"

#include <algorithm>
#include <sstream>

#include "sim/regular_file.h"

namespace sim {

namespace {

// A plain PBM of this screen, with a blank after each pixel, and room for
// comments.
constexpr size_t kLargestPbm = 1 << 20;

void SetPixel(std::vector<uint8_t>& screen, int x, int y) {
  screen[y * (kScreenWidth / 8) + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
}

// The next header number of a PBM file, skipping blanks and comments.
std::optional<int> HeaderNumber(std::istream& in) {
  for (int c = in.peek(); c == '#' || std::isspace(c); c = in.peek()) {
    if (c == '#') {
      std::string comment;
      std::getline(in, comment);
    } else {
      in.get();
    }
  }
  int value;
  if (!(in >> value)) return std::nullopt;
  return value;
}

std::optional<std::vector<uint8_t>> PlainPixels(std::istream& in, int width, int height) {
  std::vector<uint8_t> screen(kScreenBytes, 0);
  for (int i = 0; i < width * height; ++i) {
    char c;
    do {
      if (!in.get(c)) return std::nullopt;
    } while (c != '0' && c != '1');
    if (c == '1') SetPixel(screen, i % width, i / width);
  }
  return screen;
}

// Each raster row is width / 8 bytes (every model's width is a multiple
// of 8); the screen memory's 30.
std::optional<std::vector<uint8_t>> RawPixels(std::istream& in, int width, int height) {
  const auto rowBytes = static_cast<size_t>(width / 8);
  std::vector<uint8_t> screen(kScreenBytes, 0);
  std::vector<char> row(rowBytes);
  for (int y = 0; y < height; ++y) {
    if (!in.read(row.data(), static_cast<std::streamsize>(rowBytes))) return std::nullopt;
    std::copy(row.begin(), row.end(), screen.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * (kScreenWidth / 8)));
  }
  return screen;
}

}  // namespace

std::vector<uint8_t> DefaultScreen() {
  std::vector<uint8_t> screen(kScreenBytes, 0);
  for (int x = 0; x < kScreenWidth; ++x) {
    SetPixel(screen, x, 0);
    SetPixel(screen, x, kScreenHeight - 1);
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    SetPixel(screen, 0, y);
    SetPixel(screen, kScreenWidth - 1, y);
  }
  for (int y = 40; y < 88; ++y) {
    for (int x = 96; x < 144; ++x) SetPixel(screen, x, y);
  }
  return screen;
}

std::optional<std::vector<uint8_t>> ReadPbmScreen(const std::string& path, int width, int height) {
  const std::optional<std::vector<uint8_t>> file = ReadRegularFile(path, kLargestPbm);
  if (!file) return std::nullopt;
  std::istringstream in(std::string(file->begin(), file->end()));
  std::string magic(2, '\0');
  if (!in.read(magic.data(), 2) || (magic != "P1" && magic != "P4")) return std::nullopt;
  const std::optional<int> fileWidth = HeaderNumber(in), fileHeight = HeaderNumber(in);
  // The shown screen, or the whole screen memory of which it is a part.
  const bool whole = fileWidth == kScreenWidth && fileHeight == kScreenHeight;
  if (!whole && (fileWidth != width || fileHeight != height)) return std::nullopt;
  if (whole) width = kScreenWidth, height = kScreenHeight;
  if (magic == "P1") return PlainPixels(in, width, height);
  in.get();  // the single blank before the raster
  return RawPixels(in, width, height);
}

}  // namespace sim

#include "sim/screen_image.h"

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

std::optional<std::vector<uint8_t>> PlainPixels(std::istream& in) {
  std::vector<uint8_t> screen(kScreenBytes, 0);
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    char c;
    do {
      if (!in.get(c)) return std::nullopt;
    } while (c != '0' && c != '1');
    if (c == '1') SetPixel(screen, i % kScreenWidth, i / kScreenWidth);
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

std::optional<std::vector<uint8_t>> ReadPbmScreen(const std::string& path) {
  const std::optional<std::vector<uint8_t>> file = ReadRegularFile(path, kLargestPbm);
  if (!file) return std::nullopt;
  std::istringstream in(std::string(file->begin(), file->end()));
  std::string magic(2, '\0');
  if (!in.read(magic.data(), 2) || (magic != "P1" && magic != "P4")) return std::nullopt;
  auto width = HeaderNumber(in), height = HeaderNumber(in);
  if (width != kScreenWidth || height != kScreenHeight) return std::nullopt;
  if (magic == "P1") return PlainPixels(in);
  in.get();  // the single blank before the raster
  std::vector<uint8_t> screen(kScreenBytes);
  if (!in.read(reinterpret_cast<char*>(screen.data()), kScreenBytes)) return std::nullopt;
  return screen;
}

}  // namespace sim

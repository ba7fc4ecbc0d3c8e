#include "transfer/screen_picture.h"

#include <png.h>


namespace transfer {

namespace {

constexpr png_color kPalette[2] = {{0xA5, 0xB1, 0x9A}, {0x00, 0x00, 0x00}};  // light, dark
constexpr char32_t kBrailleBlank = 0x2800;
// Braille dot bits for column 0/1 and row 0-3 of a cell.
constexpr uint8_t kDots[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Pixels of `width` x `height`, rows of width / 8 bytes; outside is light.
struct Picture {
  const std::vector<uint8_t>& pixels;
  size_t width, height;
  bool Dark(size_t x, size_t y) const {
    return x < width && y < height && (pixels[y * (width / 8) + x / 8] & (0x80 >> (x % 8)));
  }
  // A half-resolution point: dark when any of its 2x2 pixels is.
  bool DarkPoint(size_t px, size_t py) const {
    return Dark(2 * px, 2 * py) || Dark(2 * px + 1, 2 * py) || Dark(2 * px, 2 * py + 1) ||
           Dark(2 * px + 1, 2 * py + 1);
  }
};

}  // namespace

std::vector<uint8_t> EncodeScreenPng(const std::vector<uint8_t>& pixels, size_t width, size_t height) {
  std::vector<uint8_t> out;
  const size_t rowBytes = width / 8;
  if (pixels.size() < rowBytes * height) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, kPalette, 2);
  png_write_info(png, info);
  // One bit a pixel, most significant first: the calculator's own rows.
  for (size_t y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels.data() + y * rowBytes));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<std::u32string> BraillePreview(const std::vector<uint8_t>& pixels, size_t width, size_t height) {
  std::vector<std::u32string> rows;
  if (pixels.size() < width / 8 * height) return rows;
  const Picture picture{pixels, width, height};
  const size_t cols = width / 2 / 2, lines = (height / 2 + 3) / 4;
  for (size_t line = 0; line < lines; ++line) {
    std::u32string row;
    for (size_t col = 0; col < cols; ++col) {
      char32_t cell = kBrailleBlank;
      for (size_t dy = 0; dy < 4; ++dy)
        for (size_t dx = 0; dx < 2; ++dx)
          if (picture.DarkPoint(col * 2 + dx, line * 4 + dy)) cell |= kDots[dy][dx];
      row.push_back(cell);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace transfer

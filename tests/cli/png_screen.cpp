// png_screen FILE: the picture in the PNG file as a raw PBM image (P4) on
// standard output, a pixel dark where the picture is darker than mid-grey,
// so that an end-to-end test can compare a screen capture with the screen
// the calculator was given. Exit status 1 when FILE is no PNG.
#include <png.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) return 1;
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> gray(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, gray.data(), 0, nullptr)) return 1;
  const unsigned rowBytes = (image.width + 7) / 8;
  std::vector<unsigned char> pbm(rowBytes * image.height, 0);
  for (unsigned y = 0; y < image.height; ++y) {
    for (unsigned x = 0; x < image.width; ++x) {
      if (gray[y * image.width + x] < 128) pbm[y * rowBytes + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
  }
  std::printf("P4\n%u %u\n", image.width, image.height);
  std::fwrite(pbm.data(), 1, pbm.size(), stdout);
  return 0;
}

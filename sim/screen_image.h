// The virtual calculator's screen: 240x128 pixels, 30 bytes a row, most
// significant bit leftmost, 1 = dark, as the TI-92 sends it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

inline constexpr int kScreenWidth = 240, kScreenHeight = 128;
inline constexpr size_t kScreenBytes = kScreenWidth / 8 * kScreenHeight;

// A fixed picture: a frame around the screen and a filled square in it.
std::vector<uint8_t> DefaultScreen();
// A PBM image (plain P1 or raw P4) of the screen a model shows, width x
// height (the TI-89's 160x100), as the screen memory it sends: the picture
// in its top left, the rest light; or one of the whole 240x128 screen
// memory, as it is. Nothing if the file is neither (a FIFO or device is not
// even opened).
std::optional<std::vector<uint8_t>> ReadPbmScreen(const std::string& path, int width = kScreenWidth,
                                                  int height = kScreenHeight);

}  // namespace sim

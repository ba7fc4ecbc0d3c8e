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
// A 240x128 PBM image (plain P1 or raw P4), or nothing if the file is not
// one (a FIFO or device is not even opened).
std::optional<std::vector<uint8_t>> ReadPbmScreen(const std::string& path);

}  // namespace sim

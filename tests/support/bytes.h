// Byte strings for the tests: text and byte values written one after another.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace testing_support {

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Concatenates pieces: Cat({Bytes("ab"), {0x00, 0x01}}).
inline std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> pieces) {
  std::vector<uint8_t> out;
  for (const auto& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

inline std::vector<uint8_t> Zeros(size_t count) { return std::vector<uint8_t>(count, 0); }

}  // namespace testing_support

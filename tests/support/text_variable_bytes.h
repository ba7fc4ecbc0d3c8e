// The bytes a calculator holds for a TEXT variable of a converted text:
// two big-endian sizes, the first line's start, the text, its end and tag.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace testing_support {

inline std::vector<uint8_t> TextVariableOf(const std::vector<uint8_t>& text) {
  const size_t t = text.size();
  std::vector<uint8_t> v(t + 7, 0);
  v[0] = static_cast<uint8_t>((t + 5) >> 8);
  v[1] = static_cast<uint8_t>(t + 5);
  v[2] = static_cast<uint8_t>((t + 1) >> 8);
  v[3] = static_cast<uint8_t>(t + 1);
  v[4] = 0x20;
  std::copy(text.begin(), text.end(), v.begin() + 5);
  v[t + 6] = 0xE0;
  return v;
}

}  // namespace testing_support

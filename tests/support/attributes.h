// Expected colours of a screen row, written as runs: {count, attribute}.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace testing_support {

inline std::vector<uint8_t> Runs(std::initializer_list<std::pair<int, uint8_t>> runs) {
  std::vector<uint8_t> attributes;
  for (const auto& [count, attr] : runs) attributes.insert(attributes.end(), count, attr);
  return attributes;
}

}  // namespace testing_support

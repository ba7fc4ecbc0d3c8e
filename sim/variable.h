// One variable of the virtual calculator's memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct Variable {
  std::string folder;  // "main" when none was given
  std::string name;
  uint8_t type = 0;
  // The variable's own bytes: a DATA packet's data without its 4 leading
  // bytes. Its length is what the VAR packet announces as the size.
  std::vector<uint8_t> contents;
  bool operator==(const Variable&) const = default;
};

}  // namespace sim

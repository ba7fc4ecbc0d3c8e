// Numbers as the program writes them for people.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// 5000 as "5,000".
std::string GroupDigits(uint64_t value);

}  // namespace platform

// One readable line per packet, for following a transfer in a log:
//   PC->TI VAR size=300 type=0x12 name=main\prog1
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

std::string DescribePacket(const std::vector<uint8_t>& packet, bool fromPc);

}  // namespace sim

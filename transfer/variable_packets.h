// Packet images built by the variable sends.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ti92/link_commands.h"

namespace transfer {

// VAR packet announcing folder\name: size (4 bytes), type, full-name length,
// full name, checksum. Folder and name are at most 8 characters each.
// `machineId`: the link's model's (Link::ids().fromCalculator).
std::vector<uint8_t> BuildVarPacket(std::string_view folder, std::string_view name, uint8_t type,
                                    uint16_t variableSize, uint8_t machineId = ti92::kMachineTi92);

// VAR packet of an '@' file record: the name goes out as it is, and the size
// announced counts the contents' own 2-byte size in front of them.
std::vector<uint8_t> BuildAtVarPacket(std::string_view name, uint8_t type, uint16_t contentSize,
                                      uint8_t machineId = ti92::kMachineTi92);

// A 4-byte packet without data.
std::array<uint8_t, 4> ShortPacket(uint8_t machineId, uint8_t command, uint16_t length = 0);

}  // namespace transfer

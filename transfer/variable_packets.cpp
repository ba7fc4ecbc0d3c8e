#include "transfer/variable_packets.h"

#include <string>

#include "tilink/packets.h"
#include "ti92/little_endian.h"

namespace transfer {

namespace {

constexpr size_t kHeaderSize = 4;

// Header, the given data bytes (size, type, name length, name) and checksum.
std::vector<uint8_t> VarPacket(uint32_t announcedSize, uint8_t type, std::string_view fullName, uint8_t machineId) {
  std::vector<uint8_t> packet{machineId, tilink::kCmdVar, 0, 0};
  ti92::AppendLittleEndian(packet, announcedSize, 4);
  packet.push_back(type);
  packet.push_back(static_cast<uint8_t>(fullName.size()));
  packet.insert(packet.end(), fullName.begin(), fullName.end());
  uint16_t length = static_cast<uint16_t>(packet.size() - kHeaderSize);
  ti92::PutLittleEndian(&packet[2], length, 2);
  ti92::AppendLittleEndian(packet, tilink::Checksum(packet.data() + kHeaderSize, length), 2);
  return packet;
}

}  // namespace

std::array<uint8_t, 4> ShortPacket(uint8_t machineId, uint8_t command, uint16_t length) {
  std::array<uint8_t, 4> packet{machineId, command};
  ti92::PutLittleEndian(&packet[2], length, 2);
  return packet;
}

std::vector<uint8_t> BuildVarPacket(std::string_view folder, std::string_view name, uint8_t type,
                                    uint16_t variableSize, uint8_t machineId) {
  std::string fullName(folder);
  fullName += '\\';
  fullName += name;
  return VarPacket(variableSize, type, fullName, machineId);
}

std::vector<uint8_t> BuildAtVarPacket(std::string_view name, uint8_t type, uint16_t contentSize, uint8_t machineId) {
  return VarPacket(static_cast<uint32_t>(contentSize) + 2, type, name, machineId);
}

}  // namespace transfer

#include "sim/packet_bytes.h"

namespace sim {

std::vector<uint8_t> MakePacket(uint8_t command, const std::vector<uint8_t>& data,
                                uint16_t length) {
  if (CarriesData(command)) length = static_cast<uint16_t>(data.size());
  std::vector<uint8_t> packet;
  packet.reserve(data.size() + 6);
  for (uint8_t b : {kCalcId, command, static_cast<uint8_t>(length & 0xFF),
                    static_cast<uint8_t>(length >> 8)}) {
    packet.push_back(b);
  }
  if (!CarriesData(command)) return packet;
  uint16_t sum = 0;
  for (uint8_t b : data) sum = static_cast<uint16_t>(sum + b);
  packet.insert(packet.end(), data.begin(), data.end());
  packet.push_back(static_cast<uint8_t>(sum & 0xFF));
  packet.push_back(static_cast<uint8_t>(sum >> 8));
  return packet;
}

}  // namespace sim

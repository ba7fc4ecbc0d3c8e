#include "sim/packet_trace.h"

#include <cstdio>

#include "sim/packet_bytes.h"

namespace sim {

namespace {

std::string Hex(unsigned value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*X", digits, value & 0xFFFF);
  return text;
}

const char* CommandName(uint8_t command) {
  switch (command) {
    case kVar: return "VAR";
    case kCts: return "CTS";
    case kData: return "DATA";
    case kSkip: return "SKIP";
    case kAck: return "ACK";
    case kRdy: return "RDY";
    case kKey: return "KEY";
    case kEot: return "EOT";
    default: return nullptr;
  }
}

// What the data of a VAR packet announces, as far as it is there.
std::string VarDetails(const std::vector<uint8_t>& packet) {
  if (packet.size() < 10) return " (short)";
  const unsigned size = packet[4] | packet[5] << 8 | packet[6] << 16 | unsigned{packet[7]} << 24;
  const size_t nameEnd = std::min(packet.size(), size_t{10} + packet[9]);
  return " size=" + std::to_string(size) + " type=0x" + Hex(packet[8], 2) + " name=" +
         std::string(packet.begin() + 10, packet.begin() + static_cast<long>(nameEnd));
}

}  // namespace

std::string DescribePacket(const std::vector<uint8_t>& packet, bool fromPc) {
  std::string line = fromPc ? "PC->TI " : "TI->PC ";
  if (packet.size() < 4) return line + "bytes=" + std::to_string(packet.size());
  const uint8_t command = packet[1];
  const unsigned length = packet[2] | packet[3] << 8;
  const char* name = CommandName(command);
  line += name ? name : "cmd=0x" + Hex(command, 2);
  if (command == kVar) return line + VarDetails(packet);
  if (command == kKey) return line + " key=0x" + Hex(length, 4);
  if (length != 0) line += " length=" + std::to_string(length);
  return line;
}

}  // namespace sim

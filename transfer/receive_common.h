// What the two receives share: their window, taking packets whole from the
// link, and reading the calculator's VAR packet.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace transfer {

// The yellow "RECEIVING" box; afterwards the console window is the list
// area inside it, where each received name goes on a line of its own.
void DrawReceivingWindow();

// Receives `count` bytes (any number, in pieces the link takes) into
// `bytes` from `offset` on, growing it as needed; false when a key stopped it.
bool ReceiveBytes(std::vector<uint8_t>& bytes, size_t offset, size_t count);

// A packet header's 16-bit length (bytes 2 and 3).
uint16_t HeaderLength(std::span<const uint8_t> header);

// The fields of a VAR packet's data as received. Fields the packet is too
// short to hold are zero, and the name holds only bytes that arrived.
struct VarAnnouncement {
  uint16_t variableSize = 0;  // low 16 bits of the 4-byte size
  uint8_t type = 0;
  std::string fullName;
};
VarAnnouncement ParseVarData(std::span<const uint8_t> data);

}  // namespace transfer

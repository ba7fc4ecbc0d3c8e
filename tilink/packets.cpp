#include "tilink/packets.h"

#include <algorithm>

#include "ti92/little_endian.h"

namespace tilink {

namespace {

// The calculator's own key numbers: ON, ESC, 2nd ESC, diamond q.
constexpr uint16_t kResetKeys[] = {0x010B, 0x0108, 0x1108, 0x2071};

}  // namespace

// A header is one block, so a cable that holds single bytes back sends it
// at once: nothing may wait after the last ACK of a transfer.
void SendPacketHeader(Link& link, uint8_t machineId, uint8_t command, uint16_t length) {
  uint8_t header[4] = {machineId, command};
  ti92::PutLittleEndian(&header[2], length, 2);
  link.PutBlock(4, header);
}

PacketHeader ReadPacketHeader(Link& link, PacketHeader start) {
  PacketHeader header = start;
  header.machineId = link.GetByte();
  if (link.stopped()) return header;
  header.command = link.GetByte();
  if (link.stopped()) return header;
  const uint8_t low = link.GetByte();
  if (link.stopped()) return header;
  const uint8_t high = link.GetByte();
  if (link.stopped()) return header;
  header.length = static_cast<uint16_t>(low | high << 8);
  return header;
}

void PutLongBlock(Link& link, const uint8_t* bytes, size_t count) {
  for (size_t done = 0; done < count;) {
    const auto piece = static_cast<uint16_t>(std::min(count - done, kLargestBlock));
    link.PutBlock(piece, bytes + done);
    done += piece;
    if (link.stopped()) return;
  }
}

uint8_t ReadRefusalReason(Link& link, uint16_t length) {
  uint8_t reason = 0;
  if (length == 0) return reason;  // a packet without data has no checksum
  for (uint32_t i = 0; i < length + 2u; ++i) {
    const uint8_t byte = link.GetByte();
    if (link.stopped()) return 0;
    if (i == 0 && length > 0) reason = byte;
  }
  return reason;
}

std::string RefusalReasonText(uint8_t reason) {
  switch (reason) {
    case 1: return "stopped on the TI-92";
    case 2: return "skipped by its user";
    case 3:
    case 5: return "out of memory";  // 5: what a TI-92 sends when the variable does not fit
    case 4: return "wrong version";
    default: return "reason " + std::to_string(reason);
  }
}

void SendRemoteKey(Link& link, uint16_t keyCode) {
  link.PutByte(link.ids().toCalculator);
  link.PutByte(kCmdKey);
  link.PutByte(static_cast<uint8_t>(keyCode & 0xFF));
  link.PutByte(static_cast<uint8_t>(keyCode >> 8));
}

void SendResetKeys(Link& link) {
  for (uint16_t key : kResetKeys) {
    SendRemoteKey(link, key);
    ReadPacketHeader(link);  // the acknowledgement
  }
}

uint16_t Checksum(const uint8_t* data, size_t count, uint16_t start) {
  uint32_t sum = start;
  for (size_t i = 0; i < count; ++i) sum += data[i];
  return static_cast<uint16_t>(sum);
}

}  // namespace tilink

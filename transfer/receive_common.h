// What the receives share: taking packets whole from the link, and reading
// the calculator's VAR packet.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tilink/link.h"

namespace transfer {

// Called with the bytes received so far.
using ByteCounter = std::function<void(size_t)>;

// Receives `count` bytes (any number, in pieces the link takes) into
// `bytes` from `offset` on, growing it as needed; false when a key stopped it.
[[nodiscard]] bool ReceiveBytes(tilink::Link& link, std::vector<uint8_t>& bytes, size_t offset, size_t count,
                  const ByteCounter& counter = {});

// A packet header's 16-bit length (bytes 2 and 3).
uint16_t HeaderLength(std::span<const uint8_t> header);

// The fields of a VAR packet's data as received. Fields the packet is too
// short to hold are zero, and the name holds only bytes that arrived.
struct VarAnnouncement {
  uint32_t variableSize = 0;
  uint8_t type = 0;
  std::string fullName;
};
VarAnnouncement ParseVarData(std::span<const uint8_t> data);

// Whether a packet's data, followed by its 2-byte checksum as received,
// adds up to that checksum.
bool ChecksumHolds(std::span<const uint8_t> dataAndChecksum);

}  // namespace transfer

// Records of a grouped file (".92_"): a 16-bit length, low byte first, then
// that many bytes.
#pragma once

#include <cstdint>
#include <span>

#include "platform/byte_file.h"

namespace transfer {

inline constexpr size_t kRecordMax = 0xFFFF;

// Writes one record; the caller keeps `bytes` within kRecordMax.
void WriteRecord(platform::ByteFile& file, std::span<const uint8_t> bytes);
// The same for a record whose bytes arrive in two parts.
void WriteRecord(platform::ByteFile& file, std::span<const uint8_t> first,
                 std::span<const uint8_t> second);

// Reads a record's length.
uint16_t ReadRecordLength(platform::ByteFile& file);

}  // namespace transfer

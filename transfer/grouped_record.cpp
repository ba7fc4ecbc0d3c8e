#include "transfer/grouped_record.h"

namespace transfer {

void WriteRecord(platform::ByteFile& file, std::span<const uint8_t> bytes) {
  WriteRecord(file, bytes, {});
}

void WriteRecord(platform::ByteFile& file, std::span<const uint8_t> first,
                 std::span<const uint8_t> second) {
  size_t length = first.size() + second.size();
  file.WriteByte(static_cast<uint8_t>(length));
  file.WriteByte(static_cast<uint8_t>(length >> 8));
  file.Write(first.data(), first.size());
  file.Write(second.data(), second.size());
}

uint16_t ReadRecordLength(platform::ByteFile& file) {
  uint16_t low = file.ReadByte();
  return static_cast<uint16_t>(low | file.ReadByte() << 8);
}

}  // namespace transfer

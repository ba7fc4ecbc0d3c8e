#include "transfer/group_file.h"

#include "transfer/variable_file.h"

namespace transfer {

namespace {

constexpr size_t kSignatureSize = 8;
constexpr size_t kCountAt = 58;  // bytes after the signature and before the entry count are not examined

// A 4-byte offset: its low word, the two high bytes tested for zero.
uint16_t ReadOffset(ByteSource& source, const char* third, const char* fourth,
                    const WarningSink& warn) {
  uint16_t low = ReadWord(source);
  if (source.ReadByte() != 0) warn(third);
  if (source.ReadByte() != 0) warn(fourth);
  return low;
}

}  // namespace

GroupTable ReadGroupFileHeader(ByteSource& source, const WarningSink& warn) {
  GroupTable table;
  uint8_t signature[kSignatureSize];
  for (uint8_t& byte : signature) byte = source.ReadByte();
  table.model = ti92::ModelOfSignature(signature);
  for (size_t i = kSignatureSize; i < kCountAt; ++i) source.ReadByte();
  uint16_t count = ReadWord(source);
  uint16_t offset = ReadOffset(source, "ERREUR 2", "ERREUR 3", warn);
  table.entries.reserve(count);
  for (uint16_t k = 0; k < count; ++k) {
    GroupEntry entry;
    entry.name = ReadNameField(source);
    entry.type = source.ReadByte();
    if (!entry.isFolder()) ++table.variableCount;
    if (source.ReadByte() != 0) warn("ERREUR 4");
    entry.extra = ReadWord(source);
    // The next entry's offset; after the last entry, the file size.
    uint16_t next = ReadOffset(source, "ERREUR 5", "ERREUR 6", warn);
    entry.blockLength = static_cast<uint16_t>(next - offset);
    offset = next;
    table.entries.push_back(std::move(entry));
  }
  if (source.ReadByte() != 0xA5) warn("ERREUR 9");
  if (source.ReadByte() != 0x5A) warn("ERREUR A");
  return table;
}


}  // namespace transfer

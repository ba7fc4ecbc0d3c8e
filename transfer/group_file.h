// Group files of the TI-92's family (".92G", ".9XG", ".V2G", ".89G"): the
// entry table of folders and variables that precedes their data blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_file.h"
#include "ti92/models.h"
#include "transfer/byte_source.h"

namespace transfer {

inline constexpr uint8_t kFolderType = 0x1F;

struct GroupEntry {
  std::string name;
  uint8_t type = 0;
  uint16_t extra = 0;        // the entry's last word, kept but never used
  uint16_t blockLength = 0;  // bytes of its data block (difference of offsets)
  bool isFolder() const { return type == kFolderType; }
};

struct GroupTable {
  std::optional<ti92::Model> model;  // whose signature it has; none for another
  std::vector<GroupEntry> entries;  // in file order, the whole table
  size_t variableCount = 0;         // entries that are not folders
};

// Consumes the header and the whole table (66 + 16N bytes), warning about
// unexpected fields in file order; the source then stands at the first block.
GroupTable ReadGroupFileHeader(ByteSource& source, const WarningSink& warn);

}  // namespace transfer

// Single-variable files of the TI-92's family (".92", ".9X", ".V2" or ".89"
// and a type letter): the 82-byte header as read before a send and as
// written after a receive, the same on every model but for its signature.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_file.h"
#include "ti92/models.h"
#include "ti92/type_letter.h"
#include "transfer/byte_source.h"
#include "transfer/received_name.h"

namespace transfer {

inline constexpr size_t kVariableHeaderSize = 82;
// What the file size field adds to the variable size: the header and the
// data block's 4 leading bytes and 2-byte checksum.
inline constexpr uint16_t kFileSizeOverhead = 88;
inline constexpr size_t kNameField = 8;  // folder and name fields

struct VariableFileHeader {
  std::optional<ti92::Model> model;  // whose signature it has; none for another
  std::string folder;
  std::string name;
  uint8_t type = 0;
  uint16_t dataOffset = 0;
  uint32_t fileSize = 0;
  uint16_t variableSize = 0;  // fileSize - dataOffset - 6, its low 16 bits
};

// Consumes exactly the 82 header bytes, warning about unexpected fields in
// file order; the source then stands at the data block.
VariableFileHeader ReadVariableFileHeader(ByteSource& source, const WarningSink& warn);

// An 8-byte zero-filled name field: the bytes before the first zero.
std::string ReadNameField(ByteSource& source);

using ti92::TypeLetter;

using VariableFileHeaderBytes = std::array<uint8_t, kVariableHeaderSize>;
// The header written before a received variable's data block, with the
// signature of `model`. Folder and name are cut to their 8-byte fields; the
// file size is 32 bits wide.
VariableFileHeaderBytes BuildVariableFileHeader(std::string_view folder, std::string_view name,
                                                uint8_t type, uint32_t variableSize,
                                                ti92::Model model = ti92::Model::kTi92);

// A whole single-variable file: the header for the block's variable size
// (the block less its 4 leading bytes and checksum), then the block.
std::vector<uint8_t> VariableFileImage(std::string_view folder, std::string_view name, uint8_t type,
                                       std::span<const uint8_t> dataBlock,
                                       ti92::Model model = ti92::Model::kTi92);

// The file a receive to individual files stores for a variable: its names
// and model as MakeVariableFileName gives them, its type and size as the VAR
// packet announced them, then the DATA packet's data and checksum as they came.
std::vector<uint8_t> ReceivedVariableFileImage(const ReceivedName& names, uint8_t type,
                                               uint32_t variableSize, std::span<const uint8_t> data);

// A single-variable file read from memory: its header and its data block
// (everything after the header).
struct VariableFileContents {
  VariableFileHeader header;
  std::vector<uint8_t> block;
};
// Warnings go to `warn`; a file shorter than its header is a short read.
VariableFileContents ReadVariableFileImage(std::span<const uint8_t> file, const WarningSink& warn);

}  // namespace transfer

// The variables of a group file (".92G", ".89G", ...) with the folder each
// belongs to, read from a group file and written into one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ti92/models.h"
#include "transfer/byte_source.h"

namespace transfer {

struct GroupMember {
  std::string folder;          // "" when no folder entry came before it
  std::string name;
  uint8_t type = 0;
  std::vector<uint8_t> block;  // 4 leading bytes, the contents, the checksum
  bool operator==(const GroupMember&) const = default;
};

// The variable entries of a group file in table order, each with its data
// block. Header warnings go to `warn`; a file that ends before a block does
// is a short read.
std::vector<GroupMember> ReadGroupMembers(std::span<const uint8_t> file, const WarningSink& warn);

// A group file of `model` holding the members: a folder entry before the
// variables of each folder, folders in the order they first appear, members
// of a folder in their order. Nothing when the file would pass the 16-bit
// sizes that the group readers take.
std::optional<std::vector<uint8_t>> BuildGroupFile(const std::vector<GroupMember>& members,
                                                   ti92::Model model = ti92::Model::kTi92);

}  // namespace transfer

// Builds TI-92 group file images for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/bytes.h"

namespace testing_support {

struct GroupItem {
  std::string name;
  uint8_t type;
  std::vector<uint8_t> contents;  // empty for a folder
  static GroupItem Folder(std::string name) { return {std::move(name), 0x1F, {}}; }
};

// The data block of a variable: 4 leading bytes, contents, checksum.
inline std::vector<uint8_t> DataBlock(const std::vector<uint8_t>& contents) {
  std::vector<uint8_t> block{0, 0, 0, 0};
  block.insert(block.end(), contents.begin(), contents.end());
  uint16_t sum = 0;
  for (uint8_t b : contents) sum = static_cast<uint16_t>(sum + b);
  block.push_back(static_cast<uint8_t>(sum));
  block.push_back(static_cast<uint8_t>(sum >> 8));
  return block;
}

inline void PutLong(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline std::vector<uint8_t> GroupFileImage(const std::vector<GroupItem>& items) {
  std::vector<uint8_t> out = Cat({Bytes("**TI92**"), {0x01, 0x00}, Bytes("main"), Zeros(4),
                                  Bytes("Group file"), Zeros(30)});
  out.push_back(static_cast<uint8_t>(items.size()));
  out.push_back(static_cast<uint8_t>(items.size() >> 8));
  uint32_t offset = 66 + 16 * static_cast<uint32_t>(items.size());
  std::vector<uint8_t> blocks;
  for (const GroupItem& item : items) {
    PutLong(out, offset);
    std::string field = item.name.substr(0, 8);
    field.resize(8, '\0');
    out.insert(out.end(), field.begin(), field.end());
    out.push_back(item.type);
    out.push_back(0);
    out.push_back(0);
    out.push_back(0);
    if (item.type != 0x1F) {
      std::vector<uint8_t> block = DataBlock(item.contents);
      blocks.insert(blocks.end(), block.begin(), block.end());
      offset += static_cast<uint32_t>(block.size());
    }
  }
  PutLong(out, offset);  // the file size
  out.push_back(0xA5);
  out.push_back(0x5A);
  out.insert(out.end(), blocks.begin(), blocks.end());
  return out;
}

}  // namespace testing_support

// TI-92 backup files (".92B"): the calculator's whole memory as one block,
// laid out like a single-variable file of type 0x1D whose name field holds
// the ROM version.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ti92 {

inline constexpr uint8_t kBackupType = 0x1D;

struct Backup {
  std::string romVersion;  // e.g. "1.11", at most 8 characters
  std::vector<uint8_t> memory;
};

// The whole file image: header, memory, 16-bit sum of the memory.
std::vector<uint8_t> BuildBackupFile(const Backup& backup);

// The backup a file image holds, or why it is not one.
struct [[nodiscard]] BackupParse {
  std::optional<Backup> backup;
  std::string fault;  // empty when backup is set
};
BackupParse ParseBackupFile(std::span<const uint8_t> image);

}  // namespace ti92

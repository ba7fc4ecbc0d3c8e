// What the PC asks of the calculator without anyone at its keys: its whole
// memory (backup) and putting one back, its screen, its list of variables
// and one variable by name. Every function returns false when a key stopped
// it (the link stopped) or the calculator answered out of turn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ti92/backup_file.h"
#include "tilink/link.h"

namespace transfer {

using ti92::Backup;
using ti92::kBackupType;

inline constexpr size_t kScreenWidth = 240, kScreenHeight = 128;
inline constexpr size_t kScreenBytes = kScreenWidth / 8 * kScreenHeight;  // 3,840
inline constexpr uint8_t kFolderType = 0x1F;

// Called after each block of a backup with the blocks and bytes so far.
using BlockProgress = std::function<void(size_t blocks, size_t bytes)>;

// How a backup receive ended: whole (true), or not, and then `damage` says
// what was wrong with which block ("block 2: checksum"), or is empty when a
// key or an answer out of turn stopped it.
struct BackupReceipt {
  bool whole = false;
  std::string damage;
  explicit operator bool() const { return whole; }
};
// More than any TI-92 holds: a backup that grows past it is damaged.
inline constexpr size_t kLargestBackup = size_t{1} << 20;
BackupReceipt ReceiveBackup(tilink::Link& link, Backup& backup, const BlockProgress& progress);
bool SendBackup(tilink::Link& link, const Backup& backup, const BlockProgress& progress);

// 128 rows of 30 bytes, most significant bit leftmost, 1 = dark; whether
// the DATA's checksum held (the pixels are kept either way).
bool CaptureScreen(tilink::Link& link, std::vector<uint8_t>& pixels, bool& checksumOk);

struct CalculatorEntry {
  std::string folder;  // empty for a folder entry itself
  std::string name;
  uint8_t type = 0;
  uint8_t attribute = 0;
  uint32_t size = 0;
  bool isFolder() const { return type == kFolderType; }
};
// The TI-92's list, or the newer models' two steps (ReadFolderLists). An
// empty calculator gives no entries, and true.
bool ReadVariableList(tilink::Link& link, std::vector<CalculatorEntry>& entries);

// One variable, as a receive would have had it: the VAR packet's data and
// the DATA packet's data followed by its checksum. `found` is false when the
// calculator has no such variable.
struct FetchedVariable {
  bool found = false;
  std::vector<uint8_t> varData;
  std::vector<uint8_t> dataAndChecksum;
  bool checksumOk = true;
};
bool GetVariable(tilink::Link& link, uint8_t type, const std::string& fullName, FetchedVariable& fetched);

}  // namespace transfer

// What the PC asks of the calculator without anyone at its keys: whether it
// answers, its whole memory (backup) and putting one back, its screen, its
// list of variables and one variable by name. Every function returns false
// when a key stopped it (the link stopped) or the calculator answered out of
// turn, and tells its report as it goes: waiting, started, the counts, what
// arrived, and how it ended. What it fetched is the caller's to write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ti92/backup_file.h"
#include "tilink/link.h"
#include "transfer/transfer_report.h"

namespace transfer {

using ti92::Backup;
using ti92::kBackupType;

inline constexpr size_t kScreenWidth = 240, kScreenHeight = 128;
inline constexpr size_t kScreenBytes = kScreenWidth / 8 * kScreenHeight;  // 3,840
inline constexpr uint8_t kFolderType = 0x1F;

// What the requests are started under in their reports; a variable is
// started under its folder-qualified name, as the calculator spells it.
inline constexpr std::string_view kBackupName = "backup", kScreenName = "screen", kListName = "variable list";

// RDY and the calculator's ACK: the machine id the ACK carries (which model
// family answered), none when the link stopped or another packet came.
[[nodiscard]] std::optional<uint8_t> CalculatorAnswers(tilink::Link& link, TransferReport& report);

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
// Counted in blocks (Progress: bytes so far, no total, blocks); a damaged
// one is told (Damaged) and ends it as failed.
[[nodiscard]] BackupReceipt ReceiveBackup(tilink::Link& link, Backup& backup, TransferReport& report);
[[nodiscard]] bool SendBackup(tilink::Link& link, const Backup& backup, TransferReport& report);

// 128 rows of 30 bytes, most significant bit leftmost, 1 = dark; whether
// the DATA's checksum held (the pixels are kept either way).
[[nodiscard]] bool CaptureScreen(tilink::Link& link, std::vector<uint8_t>& pixels, bool& checksumOk,
                                 TransferReport& report);

struct CalculatorEntry {
  std::string folder;  // empty for a folder entry itself
  std::string name;
  uint8_t type = 0;
  uint8_t attribute = 0;
  uint32_t size = 0;
  bool isFolder() const { return type == kFolderType; }
};
// The TI-92's list, or the newer models' two steps (ReadFolderLists). An
// empty calculator gives no entries, and true. Counted in entries; arrived
// tells whether every part's checksum held.
[[nodiscard]] bool ReadVariableList(tilink::Link& link, std::vector<CalculatorEntry>& entries, TransferReport& report);

// One variable, as a receive would have had it: the VAR packet's data and
// the DATA packet's data followed by its checksum. `found` is false when the
// calculator has no such variable (the request then ends as refused).
struct FetchedVariable {
  bool found = false;
  std::vector<uint8_t> varData;
  std::vector<uint8_t> dataAndChecksum;
  bool checksumOk = true;
};
[[nodiscard]] bool GetVariable(tilink::Link& link, uint8_t type, const std::string& fullName, FetchedVariable& fetched,
                               TransferReport& report);

}  // namespace transfer

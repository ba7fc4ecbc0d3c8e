// Any bytes as a TI-92 backup file (".92B"), read as Send BACKUP reads the
// file it restores: either refused with a reason, or a backup that builds
// a file which reads back as the same backup.
#include <cstddef>
#include <cstdint>

#include "ti92/backup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ti92::BackupParse parsed = ti92::ParseBackupFile({data, size});
  if (parsed.backup.has_value() == !parsed.fault.empty()) __builtin_trap();
  if (!parsed.backup) return 0;
  const ti92::BackupParse again = ti92::ParseBackupFile(ti92::BuildBackupFile(*parsed.backup));
  if (!again.backup || again.backup->romVersion != parsed.backup->romVersion ||
      again.backup->memory != parsed.backup->memory) {
    __builtin_trap();
  }
  return 0;
}

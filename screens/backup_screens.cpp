#include "screens/backup_screens.h"

#include <optional>
#include <string>
#include <vector>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "kit/status_texts.h"
#include "console/console.h"
#include "platform/utf8.h"
#include "ti92/models.h"
#include "tilink/link.h"
#include "transfer/calculator_requests.h"
#include "screens/family_transfers.h"
#include "transfer/file_check.h"
#include "screens/receive_screen.h"
#include "screens/request_status.h"
#include "transfer/received_name.h"
#include "screens/transfer_status.h"

namespace screens {

namespace {

static_assert(transfer::kBackupFileLimit.most == transfer::kLargestBackup + 84,
              "a backup file is what a receive can store");

constexpr size_t kBackupNameMax = 8;

// Nothing when the user leaves the box with Esc.
std::optional<std::string> AskBackupName() {
  for (;;) {
    kit::OpenNameBox("     Backup name     ");
    const std::optional<std::string> typed = platform::ReadName("backup");
    if (!typed) return std::nullopt;
    std::string name(platform::Utf8Head(*typed, kBackupNameMax));
    if (!name.empty() && !transfer::HoldsUnsafeCharacter(name)) return name;
    kit::ErrorBeep();
  }
}

// The backup's status row: waiting for the calculator, then "Receiving the
// backup: block 3, 2,500 bytes".
RequestStatus BlocksStatus(const tilink::Link& link, const char* doing) {
  return RequestStatus(WaitingFor(ti92::FactsOf(link.calculator).name),
                       [doing](std::string_view, uint64_t done, uint64_t, uint64_t blocks) {
                         kit::ShowStatus(std::string(doing) + ": block " + std::to_string(blocks) + ", " +
                                         kit::GroupDigits(done) + " bytes");
                       });
}

std::vector<uint8_t> WholeFile(platform::ByteFile& file) {
  std::vector<uint8_t> bytes(file.Size());
  file.Reset();
  file.Read(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

void ReceiveBackupToFile(tilink::Link& link) {
  const std::optional<std::string> name = AskBackupName();
  if (!name) return;
  if (!ti92::FactsOf(link.calculator).memoryImage) return ReceiveBackupAsGroup(link, *name);
  const std::string fileName = *name + ".92B";
  if (!OutputNameTakesAFile(fileName)) return;
  DrawReceivingWindow();
  transfer::Backup backup;
  // Nobody starts this one at the calculator's keys: it answers the request
  // at once, so the time is the transfer's from here.
  const auto started = kit::StatusNow();
  RequestStatus status = BlocksStatus(link, "Receiving the backup");
  const transfer::BackupReceipt receipt = transfer::ReceiveBackup(link, backup, status);
  if (!receipt.damage.empty()) {
    kit::ShowFinal("The backup from the TI-92 is damaged (" + receipt.damage + "); nothing was written");
    return;
  }
  if (!receipt) {
    ReportStopped("Backup stopped: nothing was written");
    return;
  }
  platform::ByteFile file;
  file.Create(fileName);
  file.Write(ti92::BuildBackupFile(backup));
  file.Close();
  const size_t bytes = backup.memory.size();
  kit::ShowFinal("Received the backup " + fileName + " (" + kit::GroupDigits(bytes) + " bytes)" +
                 kit::TookText(bytes, kit::StatusNow() - started));
}

void SendBackupFile(tilink::Link& link, platform::ByteFile& file) {
  const std::string name = file.name();
  if (IsGroupBackup(name)) return RestoreGroupBackup(link, file);
  const ti92::ModelFacts& model = ti92::FactsOf(link.calculator);
  if (!model.memoryImage) {
    kit::Tell(name + " is a TI-92's memory image: the " + model.name + " takes none; its backups are *" +
              ti92::GroupExtension(link.calculator) + " files");
    return;
  }
  const std::string tooBig = transfer::SizeFault(name, file.Size(), transfer::kBackupFileLimit);
  if (!tooBig.empty()) {
    kit::Tell(tooBig);
    return;
  }
  const ti92::BackupParse parsed = ti92::ParseBackupFile(WholeFile(file));
  if (!parsed.backup) {
    kit::Tell(name + " is not a TI-92 backup: " + parsed.fault);
    return;
  }
  if (!kit::AskYes("Restore " + name + "? The TI-92's memory will be replaced. (Y/N)")) return;
  RequestStatus status = BlocksStatus(link, "Restoring the backup");
  if (!transfer::SendBackup(link, *parsed.backup, status)) {
    ReportStopped("Restore stopped before its end: the TI-92's memory may be incomplete");
    return;
  }
  kit::ShowFinal("Restored " + name + " (" + kit::GroupDigits(parsed.backup->memory.size()) + " bytes)");
}

}  // namespace screens

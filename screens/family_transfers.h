// The transfers of the full-screen program that only the newer models of
// the family have: the backup as one group file of every variable, and a
// Flash application sent from its file.
#pragma once

#include <string>

#include "platform/byte_file.h"
#include "tilink/link.h"

namespace screens {

// Every variable of the calculator into NAME and the model's group
// extension, said plainly: "The TI-89 has no memory image; its 37
// variables are in backup.89G".
void ReceiveBackupAsGroup(tilink::Link& link, const std::string& name);

// Whether a Send BACKUP file is a newer model's backup, its group file
// (".89G", ".9XG", ".V2G"), rather than a TI-92's memory image.
bool IsGroupBackup(const std::string& fileName);
// Such a backup put back: every variable of the group sent, once the user
// has said yes to replacing the calculator's variables of those names.
void RestoreGroupBackup(tilink::Link& link, platform::ByteFile& file);

// A Flash application file (".89K" and the like) to the calculator; an
// operating system (".89U") is refused with a line that says so.
void SendFlashFile(tilink::Link& link, platform::ByteFile& file);

}  // namespace screens

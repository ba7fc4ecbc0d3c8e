// The calculator's whole memory to a backup file and back, with their boxes.
#pragma once

#include "platform/byte_file.h"
#include "tilink/link.h"

namespace screens {

// Asks for a name, then receives the backup into NAME.92B.
void ReceiveBackupToFile(tilink::Link& link);
// Restores the backup in the open file after the user has said yes.
void SendBackupFile(tilink::Link& link, platform::ByteFile& file);

}  // namespace screens

// Receives the variables the calculator sends into one grouped file that
// records their packets, for playing back later. The caller resets the link
// first.
#pragma once

#include <string>

#include "tilink/link.h"
#include "transfer/transfer_report.h"

namespace transfer {

// Into `fileName` (created once the calculator has begun), until its EOT
// or a stop.
void ReceiveGroupedFile(tilink::Link& link, const std::string& fileName, TransferReport& report);

// At most 8 characters of a group's name.
inline constexpr size_t kGroupNameMax = 8;

// The current directory's name made a group name: at most 8 characters
// that a file name may hold, "" at the root.
std::string DirectoryGroupName();

}  // namespace transfer

// Sends the variable held in an '@' variable file.
#pragma once

#include "platform/byte_file.h"
#include "tilink/link.h"
#include "transfer/transfer_report.h"

namespace transfer {

void SendAtVariableFile(tilink::Link& link, platform::ByteFile& file, TransferReport& report);

}  // namespace transfer

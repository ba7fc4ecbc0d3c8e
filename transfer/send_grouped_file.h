// Plays back a grouped file: the packets an earlier receive recorded.
#pragma once

#include "platform/byte_file.h"
#include "tilink/link.h"
#include "transfer/transfer_report.h"

namespace transfer {

void SendGroupedFile(tilink::Link& link, platform::ByteFile& file, TransferReport& report);

}  // namespace transfer

// Sends every variable of a TI-92 group file to the calculator.
#pragma once

#include "platform/byte_file.h"
#include "tilink/link.h"
#include "transfer/transfer_report.h"

namespace transfer {

void SendGroupFile(tilink::Link& link, platform::ByteFile& file, TransferReport& report);

}  // namespace transfer

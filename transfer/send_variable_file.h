// Sends one TI-92 variable file (one variable) to the calculator.
#pragma once

#include "platform/byte_file.h"
#include "tilink/link.h"
#include "transfer/transfer_report.h"

namespace transfer {

void SendVariableFile(tilink::Link& link, platform::ByteFile& file, TransferReport& report);

}  // namespace transfer

// Receives the variables the calculator sends, one TI-92 variable file each,
// into the current directory, until its EOT or a stop. The caller resets the
// link first.
#pragma once

#include "tilink/link.h"
#include "transfer/transfer_report.h"

namespace transfer {

void ReceiveIndividualFiles(tilink::Link& link, TransferReport& report);

}  // namespace transfer

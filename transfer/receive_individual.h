// Receives the variables the calculator sends, one TI-92 variable file each,
// into the current directory.
#pragma once

#include "tilink/link.h"

namespace transfer {

void ReceiveToIndividualFiles(tilink::Link& link);

}  // namespace transfer

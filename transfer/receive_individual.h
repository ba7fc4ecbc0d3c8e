// Receives the variables the calculator sends, one TI-92 variable file each,
// into the current directory.
#pragma once

namespace transfer {

void ReceiveToIndividualFiles();

}  // namespace transfer

// Receives the variables the calculator sends into one grouped file that
// records their packets, for playing back later.
#pragma once

namespace transfer {

void ReceiveToGroupedFile();

}  // namespace transfer

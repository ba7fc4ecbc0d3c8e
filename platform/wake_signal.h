// The signal that ends a thread's wait for a change of the modem lines. Its
// handler does nothing (the wait then returns EINTR); no other handler may
// take it, and one sent from outside is ignored.
#pragma once

namespace platform {

int LineWaitSignal();
void InstallLineWaitHandler();

}  // namespace platform

#pragma once

namespace shell {

// The RECEIVE menu, the cable reset, then the chosen receive.
void ReceiveFunction();

}  // namespace shell

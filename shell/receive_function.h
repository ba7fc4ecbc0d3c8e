#pragma once

#include "tilink/link.h"

namespace shell {

// The RECEIVE menu, the cable reset, then the chosen receive.
void ReceiveFunction(tilink::Link& link);

}  // namespace shell

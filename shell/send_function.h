#pragma once

namespace shell {

// The SEND menu, then files of the chosen kind until the selector is left.
void SendFunction();

}  // namespace shell

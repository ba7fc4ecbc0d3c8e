// What the program's standard streams are connected to.
#pragma once

namespace platform {

// Whether standard error is a terminal (a progress line may then be
// written over in place).
bool StandardErrorIsTerminal();

}  // namespace platform

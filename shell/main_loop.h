#pragma once

#include "tilink/link.h"

#include <cstdint>

namespace shell {

// Acts on one command code read on the main screen (letters are
// case-sensitive; ";" … "?" and "D" are also the scan codes of F1 … F5 and
// F10). Any other code does nothing.
void DispatchCommand(tilink::Link& link, uint8_t code);

// Main screen, one key, its function, for ever; the program ends inside a
// function (the exit confirmation, or a failed file operation).
[[noreturn]] void MainLoop(tilink::Link& link);

}  // namespace shell

#pragma once

#include <cstdint>

namespace shell {

// Waits until a key waits, then reads key codes as long as keys wait and
// gives the last: of several keys typed ahead only the last counts, and an
// extended key counts by its scan code.
uint8_t ReadLastKeyCode();

}  // namespace shell

// What voskara-sim keeps of the virtual calculator in its directory besides
// the variables: the screen (screen.pbm) and the memory image (memory.92B).
#pragma once

#include <string>

#include "sim/virtual_ti92.h"

namespace sim {

// Shows DIR/screen.pbm, read at each screen request, where it is; loads
// DIR/memory.92B where it is, and has every restore the PC makes written
// back to DIR/memory.92B. Only regular files are read.
void AttachCalculatorDirectory(VirtualTi92& calc, const std::string& dir);

}  // namespace sim

#pragma once

namespace shell {

// The SEND menu, then files of the chosen kind until the selector is left.
void SendFunction();

// For each file: reset the cable, pick a file of the Send kind (1-6), send
// it with the kind's procedure; until the selector is left with Esc.
void SendFiles(int kind);

}  // namespace shell

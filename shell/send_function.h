#pragma once

#include "tilink/link.h"

namespace shell {

// The SEND menu, then files of the chosen kind until the selector is left.
void SendFunction(tilink::Link& link);

// For each file: reset the cable, pick a file of the kind of the SEND
// menu's choice, send it with the kind's procedure; until the selector is
// left with Esc. A choice that names no kind sends nothing.
void SendFiles(tilink::Link& link, int choice);

}  // namespace shell

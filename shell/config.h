// The configuration file "quill.cfg" in the current directory: two bytes,
// the Graph Link flag and the port number.
#pragma once

#include "tilink/link.h"

namespace shell {

inline constexpr const char* kConfigFileName = "quill.cfg";

// Reads the file into the link's port settings. A file that is missing, cannot be opened
// for reading and writing, or is shorter than two bytes gives the defaults:
// two-wire cable on COM1.
void LoadConfig(tilink::Link& link);

// Writes the link's port settings into the file in the current directory; a failure ends
// the program with the runtime-error report.
void SaveConfig(const tilink::Link& link);

// At the start of a transfer: a port number that means no cable (possible
// only from the file) is named once, when the link first waits, as
// "quill.cfg chooses port 12: choose a port in Util". The transfer then
// waits for a key as with nothing attached.
void SayIfNoCableChosen(tilink::Link& link);

}  // namespace shell

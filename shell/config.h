// The configuration file "quill.cfg" in the current directory: the Graph
// Link flag and the port number, and after them the calculator chosen.
#pragma once

#include "ti92/models.h"
#include "tilink/link.h"

namespace shell {

inline constexpr const char* kConfigFileName = "quill.cfg";

// Reads the file into the link's port settings and calculator choice. A file
// that is missing, cannot be opened for reading and writing, or is shorter
// than two bytes gives the defaults: two-wire cable on COM1, Automatic. A
// file of two bytes, as older versions wrote, chooses the TI-92; a third
// byte the calculator (0 Automatic, ti92::ConfigByteOf).
void LoadConfig(tilink::Link& link);

// The calculator the file in the current directory chooses, read as
// LoadConfig reads it: for whatever takes its default from the file.
ti92::ModelChoice ConfiguredCalculator();

// Writes the link's port settings into the file in the current directory,
// and the calculator choice as a third byte unless it is the TI-92, whose
// file stays the two bytes an older version reads; a failure ends the
// program with the runtime-error report.
void SaveConfig(const tilink::Link& link);

// At the start of a transfer: a port number that means no cable (possible
// only from the file) is named once, when the link first waits, as
// "quill.cfg chooses port 12: choose a port in Util". The transfer then
// waits for a key as with nothing attached.
void SayIfNoCableChosen(tilink::Link& link);

}  // namespace shell

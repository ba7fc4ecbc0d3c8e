// Start-up. The command line is looked at before the terminal is taken,
// so its screens print as plain lines; the rest runs on the console.
#pragma once

#include <ostream>

#include "tilink/link.h"

namespace shell {

// With at least one parameter: ParseCommandLine (which may end the
// program, writing to `out`).
void ReadCommandLine(tilink::Link& link, std::ostream& out);

// On the installed console: the configuration file when no parameter was
// given, then the main loop.
[[noreturn]] void MainProgram(tilink::Link& link);

}  // namespace shell

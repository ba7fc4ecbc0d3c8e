// The command line: only the first parameter counts, compared exactly.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tilink/link.h"

namespace shell {

// The usage screen ("-?") and the version-history screen ("-n"), one text
// per line.
const std::vector<std::string>& UsageScreen();
const std::vector<std::string>& HistoryScreen();

// Looks at the first parameter: "-1" … "-4" and "-6" … "-9" choose the port
// for this run; "-n" and "-?" write their screen to `out` and end the
// program; anything else ends it at once, writing nothing. It runs before
// the terminal is taken, so the screens are plain lines.
void ParseCommandLine(tilink::Link& link, std::ostream& out);

}  // namespace shell

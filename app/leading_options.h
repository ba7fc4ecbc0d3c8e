// The options of the programs themselves, given before or after the switch
// that the shell reads; what is left is the shell's command line, program
// name first, in its order.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tilink/packet_trace.h"

namespace app {

struct LeadingOptions {
  std::map<std::string, std::string> values;  // by option name
  std::vector<char*> rest;                    // argv[0], the rest, then null
  int restCount() const { return static_cast<int>(rest.size()) - 1; }
};

// Takes the options of `names`, each with one value, wherever they stand,
// and those of `leading` only before the first word that is none of them
// (after it they are the shell's). False when one lacks its value.
bool TakeLeadingOptions(int argc, char** argv, std::initializer_list<const char*> names,
                        LeadingOptions& options, std::initializer_list<const char*> leading = {});

// voskara-sim's own options: --calc, --trace, --serve and --fault wherever
// they stand, --model before the port switch or command. After them a
// --model is the command line's, as for voskara; but when the words are no
// command line without it, it is the simulator's still (the full-screen
// program has none: `voskara-sim -6 --model 89`). False as above.
bool TakeSimulatorOptions(int argc, char** argv, LeadingOptions& options);

// Sends `trace` (the link's packet trace) to `path` (see trace_file.h);
// false, after saying why on stderr as `program`, when the file is refused.
// A write that fails later is said once on the next final line of the
// status row.
bool StartPacketTrace(tilink::PacketTrace& trace, const std::string& path, const char* program);

}  // namespace app

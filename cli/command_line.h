// The command line for scripts: every command without the full screen,
// standard input never read, what a command produces on standard output and
// the rest on standard error.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "cli/arguments.h"
#include "cli/help.h"
#include "cli/link_setup.h"

namespace cli {

struct Surroundings {
  ProgramName program;
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal = false;
  LinkSetting link;  // for the commands that talk to the calculator
};

std::span<const CommandUsage> CommandUsages();

// Whether the words after the program's name are for the command line
// (see cli::IsCommandLine in arguments.h).
bool IsCommandLine(std::span<const std::string> words);

// Whether the words ask for a command that talks to the calculator: help,
// a usage error or a conversion needs no cable.
bool NeedsLink(std::span<const std::string> words);

// Runs what the words ask; gives the exit status.
int RunCommandLine(std::span<const std::string> words, const Surroundings& surroundings);

}  // namespace cli

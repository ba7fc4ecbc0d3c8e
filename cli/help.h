// The texts of --help, COMMAND --help and --version.
#pragma once

#include <span>
#include <string>

#include "cli/arguments.h"

namespace cli {

// How the program is called, as the usage lines name it: "voskara", or
// "voskara-sim [--calc DIR]" with the options of its own, which --help
// lists under `ownTitle`.
struct ProgramName {
  std::string name;
  std::string ownOptions;
  std::string ownTitle = {};
  std::span<const OptionUsage> own = {};
};

std::string HelpText(const ProgramName& program, std::span<const CommandUsage> commands);
std::string CommandHelpText(const ProgramName& program, const CommandUsage& command);
std::string VersionText(const ProgramName& program);
// The line that follows a usage error's message.
std::string UsageHint(const ProgramName& program, const CommandUsage* command);

}  // namespace cli

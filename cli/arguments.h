// The command line's grammar:
//
//   voskara [PORT] [--device PATH] [--model M] [--quiet] [--timeout S] COMMAND [ARGS...]
//
// PORT is a switch of the full-screen program (-1 ... -4, -6 ... -9, -u) or
// --port N. The options before the command may come in any order; a
// command's own options may stand anywhere among its operands, and "--"
// makes every word after it an operand.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ti92/models.h"

namespace cli {

struct OptionUsage {
  const char* name;         // "--name"
  const char* value;        // what its value is called, or nullptr for a switch
  const char* description;  // one line of help
};

struct CommandUsage {
  const char* name;
  const char* operands;  // as the usage line names them
  const char* summary;   // one line of help
  const char* details;   // what `COMMAND --help` adds, lines ending in '\n'
  std::vector<OptionUsage> options;
  size_t minOperands = 0;
  size_t maxOperands = SIZE_MAX;
  bool usesLink = false;  // it talks to the calculator
};

// What the words ask for.
enum class Request { kRun, kHelp, kVersion, kCommandHelp };

struct Invocation {
  Request request = Request::kRun;
  std::optional<uint8_t> port;        // none: the port of the configuration file
  std::string device;                 // --device
  std::optional<ti92::ModelChoice> model;  // --model; none: the choice of the configuration file
  bool quiet = false;                 // --quiet
  std::optional<double> timeout;      // --timeout, in seconds; 0 means none
  const CommandUsage* command = nullptr;
  std::vector<std::string> operands;
  std::map<std::string, std::string> values;  // the command's options given, "" for a switch

  bool Has(const std::string& option) const { return values.count(option) != 0; }
  std::string Value(const std::string& option) const;
};

struct Parsed {
  std::optional<Invocation> invocation;
  std::string error;  // when there is none: what is wrong, for the usage message
  const CommandUsage* command = nullptr;  // the command named, when the error came after it
};

// The words after the program's name, against `commands`.
Parsed ParseArguments(std::span<const std::string> words, std::span<const CommandUsage> commands);

// Whether the words are for the command line rather than the full screen:
// after a port switch or none, the next word is a command, --help,
// --version or an option of the command line.
bool IsCommandLine(std::span<const std::string> words, std::span<const CommandUsage> commands);

// The options of the command line itself, as --help lists them.
std::span<const OptionUsage> GlobalOptions();

const CommandUsage* FindCommand(const std::string& name, std::span<const CommandUsage> commands);

}  // namespace cli

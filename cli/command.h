// What a command works with: its invocation, standard output for what it
// produces, and the report on standard error.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "cli/arguments.h"
#include "cli/exit_status.h"
#include "cli/report.h"

namespace cli {

class LinkSetup;

struct Run {
  const Invocation& invocation;
  std::ostream& out;
  StderrReport& report;
  LinkSetup* link = nullptr;  // for a command that talks to the calculator

  // One item the command produced (a name written, a variable listed).
  void Produced(const std::string& item) { out << item << '\n' << std::flush; }
};

// A fault that ends the command: thrown inside it, said as an error, and
// its status is the exit status.
struct CommandFault {
  ExitStatus status;
  std::string message;
};

// Each command: its grammar and what it does.
struct Command {
  CommandUsage usage;
  ExitStatus (*run)(Run& run);
  // How long it waits for the calculator unless --timeout says (zero: for ever).
  std::chrono::milliseconds wait{std::chrono::seconds(30)};
};

}  // namespace cli

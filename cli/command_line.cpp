/*
 * Parses the words after the program's name and carries out what they ask, ending in an exit
 * status. One static table of commands feeds both the parser, through CommandUsages, and the run,
 * through CommandOf. Help and version texts are printed here directly; a run builds the link first
 * when the command uses one. A command reports failure by throwing, and RunCommand turns what it
 * catches into a message and a status.
 */
#include "cli/command_line.h"

#include <cstring>
#include <vector>

#include <optional>

#include "cli/calculator_commands.h"
#include "cli/command.h"
#include "cli/convert_command.h"
#include "cli/transfer_commands.h"
#include "platform/program_exit.h"

namespace cli {

namespace {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {SendCommand(),   ReceiveCommand(), ReadyCommand(),  ListCommand(),
                                                GetCommand(),    ScreenCommand(),  BackupCommand(), ConvertCommand()};
  return commands;
}

// The parser works on the copies CommandUsages makes, so the entry is found by the text of its
// name, not by address; names in the table must therefore differ.
const Command& CommandOf(const CommandUsage& usage) {
  for (const Command& command : Commands()) {
    if (std::strcmp(command.usage.name, usage.name) == 0) return command;
  }
  return Commands().front();
}

// A failed file operation, said as the system says it.
std::string FileFaultMessage(const platform::RuntimeError& error) {
  switch (error.code()) {
    case platform::kErrorShortRead: return error.place() + ": ends too soon";
    case platform::kErrorShortWrite: return error.place() + ": could not be written whole";
    default: return error.place() + ": " + std::strerror(error.code());
  }
}

ExitStatus RunCommand(const Invocation& invocation, const Surroundings& surroundings) {
  StderrReport report(surroundings.err, {surroundings.program.name, surroundings.errIsTerminal, invocation.quiet});
  Run run{invocation, surroundings.out, report};
  const Command& command = CommandOf(*invocation.command);
  try {
    std::optional<LinkSetup> link;
    // Built inside the try because LinkSetup's constructor can itself throw a CommandFault. The
    // optional outlives the run, so run.link stays valid throughout, and it is destroyed before a
    // handler below writes its message.
    if (command.usage.usesLink) run.link = &link.emplace(surroundings.link, invocation, command.wait);
    return command.run(run);
  } catch (const CommandFault& fault) {
    report.Error(fault.message);
    if (fault.status == ExitStatus::kUsage) surroundings.err << UsageHint(surroundings.program, invocation.command) << '\n';
    return fault.status;
  } catch (const platform::RuntimeError& error) {
    report.Error(FileFaultMessage(error));
    return ExitStatus::kFileFault;
  }
}

}  // namespace

std::span<const CommandUsage> CommandUsages() {
  // Static, so the span returned stays valid after the call; the copies are made once, on the
  // first call.
  static const std::vector<CommandUsage> usages = [] {
    std::vector<CommandUsage> all;
    for (const Command& command : Commands()) all.push_back(command.usage);
    return all;
  }();
  return usages;
}

bool IsCommandLine(std::span<const std::string> words) { return cli::IsCommandLine(words, CommandUsages()); }

bool NeedsLink(std::span<const std::string> words) {
  const Parsed parsed = ParseArguments(words, CommandUsages());
  // The order matters: command is dereferenced only once a kRun request is certain.
  return parsed.invocation && parsed.invocation->request == Request::kRun && parsed.invocation->command->usesLink;
}

int RunCommandLine(std::span<const std::string> words, const Surroundings& surroundings) {
  const Parsed parsed = ParseArguments(words, CommandUsages());
  if (!parsed.invocation) {
    surroundings.err << surroundings.program.name << ": " << parsed.error << '\n'
                     << UsageHint(surroundings.program, parsed.command) << '\n';
    return CodeOf(ExitStatus::kUsage);
  }
  const Invocation& invocation = *parsed.invocation;
  switch (invocation.request) {
    case Request::kHelp: surroundings.out << HelpText(surroundings.program, CommandUsages()); break;
    case Request::kCommandHelp: surroundings.out << CommandHelpText(surroundings.program, *invocation.command); break;
    case Request::kVersion: surroundings.out << VersionText(surroundings.program); break;
    case Request::kRun: return CodeOf(RunCommand(invocation, surroundings));
  }
  // Only the help and version requests get here; kRun has already returned.
  surroundings.out.flush();
  return CodeOf(ExitStatus::kDone);
}

}  // namespace cli

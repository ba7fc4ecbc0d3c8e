// The program's entry, shared by voskara and voskara-sim, which differ only
// in what answers on the cable's ports.
#pragma once

#include <functional>
#include <string>

#include "cli/help.h"
#include "tilink/link.h"

namespace app {

// When the arguments are a command of the command line for scripts
// (cli/command_line.h), runs it on `link` without the terminal, the
// program naming itself as `name`. Otherwise sets the arguments, looks at the command line before the terminal is
// taken, takes the terminal, calls `installPorts` (the port backends), runs
// the program, and on its end gives the terminal back before anything is
// printed: a runtime error's report comes after that, on its own line.
// The program works on `link`, whose packet trace (started before) is
// flushed last; while the console is up, a waiting key stops its
// transfers. Returns the exit code.
// The ports a program routes: this machine's devices, or its virtual
// calculator. `device`, when not empty, is the one device every port opens
// (a command line's --device).
using PortInstaller = std::function<void(const std::string& device)>;

int RunProgramMain(tilink::Link& link, int argc, char** argv, const PortInstaller& installPorts,
                   const cli::ProgramName& name = {"voskara", ""});

}  // namespace app

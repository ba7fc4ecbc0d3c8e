#include "app/program_main.h"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "editor/editor_session.h"
#include "console/console.h"
#include "platform/dos.h"
#include "console/ncurses_terminal.h"
#include "devices/ports.h"
#include "platform/program_exit.h"
#include "platform/standard_streams.h"
#include "platform/terminal_guard.h"
#include "shell/config.h"
#include "shell/main_program.h"

namespace app {

namespace {

constexpr int kInternalError = 70;  // as EX_SOFTWARE

// Runs the program on the console; gives the exit code and, after a failed
// file operation, the report to print once the terminal is back.
int RunOnConsole(tilink::Link& link, platform::Console& console, const PortInstaller& installPorts,
                 const std::string& program, std::string& report) {
  // What the editor keeps from one of its runs to the next.
  editor::EditorSession editorSession;
  platform::PortRoutes portRoutes;
  // A key waiting on the console stops the transfer, and stays for the screen.
  platform::KeyWaitingSource keys;
  const platform::CancelSourceScope keyStops(link.cancel(), keys);
  // Ctrl+C or a terminal gone ends the run here, as ExitProgram does.
  console.SetEndHandler(platform::EndProgramAsAsked);
  try {
    if (installPorts) installPorts("");
    shell::MainProgram(link);
  } catch (const platform::ProgramExit& exit) {
    console.Present(true);
    return exit.code;
  } catch (const platform::RuntimeError& error) {
    console.Present(true);
    report = error.Report();
    return error.code();
  } catch (const std::exception& error) {
    // A fault of the program itself: said plainly once the terminal is back.
    report = program + ": internal error: " + error.what();
    return kInternalError;
  }
}

// A command of the command line: no terminal, standard output and error.
int RunCommand(tilink::Link& link, const std::vector<std::string>& words, const PortInstaller& installPorts,
               const cli::ProgramName& name) {
  const cli::LinkSetting setting{&link, [](tilink::Link& l) { shell::LoadConfig(l); }, installPorts};
  return cli::RunCommandLine(words, {name, std::cout, std::cerr, platform::StandardErrorIsTerminal(), setting});
}

}  // namespace

int RunProgramMain(tilink::Link& link, int argc, char** argv, const PortInstaller& installPorts,
                   const cli::ProgramName& name) {
  // From the start, so that a signal that ends a command line too leaves no
  // half-written file; the terminal is guarded once the screen starts.
  platform::GuardFatalSignals();
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (cli::IsCommandLine(words)) return RunCommand(link, words, installPorts, name);
  platform::ProgramArguments arguments;  // this run's
  platform::SetArguments(argc, argv);
  try {
    shell::ReadCommandLine(link, std::cout);
  } catch (const platform::ProgramExit& exit) {
    return exit.code;
  }
  std::unique_ptr<platform::NcursesTerminal> terminal;
  try {
    terminal = std::make_unique<platform::NcursesTerminal>();
  } catch (const std::runtime_error& error) {
    std::cerr << name.name << ": " << error.what() << '\n';
    return 1;
  }
  std::string report;
  int code = 0;
  {
    platform::Console console(*terminal);
    code = RunOnConsole(link, console, installPorts, name.name, report);
  }
  terminal.reset();  // the terminal is given back here
  link.trace().Flush();  // a packet cut short by the end, too
  if (!report.empty()) std::cout << report << std::endl;
  return code;
}

}  // namespace app

#include "shell/command_line.h"

#include "tilink/cable.h"
#include "platform/dos.h"

namespace shell {

const std::vector<std::string>& UsageScreen() {
  static const std::vector<std::string> lines = {
      "BRENTOX",
      "QUILLON 2.0",
      "usage  : VOSKARA [option]",
      "    -n : What's news in this version",
      "    -? : This help screen",
      "    -1 : COM1",
      "    -2 : COM2",
      "    -3 : COM3",
      "    -4 : COM4",
      "    -6 : COM1 Graph Link",
      "    -7 : COM2 Graph Link",
      "    -8 : COM3 Graph Link",
      "    -9 : COM4 Graph Link",
      "    -u : TI-GRAPH LINK USB",
  };
  return lines;
}

const std::vector<std::string>& HistoryScreen() {
  static const std::vector<std::string> lines = {
      "QUILLON 2.0",
      "What's new ?",
      " Version 2.0",
      "  -> The program is now called QUILLON",
      "  -> All functions for the two other calculators removed",
      "  -> TOOLS and CONVERT options removed",
      "  -> New windows",
      "  -> New routines compatible with the TI file format",
      " Version 1.5",
      "  -> Graph Link option added",
      "  -> TOOLS options added",
      " Version 1.4",
      "  -> HP-48 files are now converted to the TI-92 format",
      "       Thanks to everyone who helped",
      "  -> Graph Link and parallel options removed (they were faulty)",
      "  -> This screen added",
  };
  return lines;
}

namespace {

void WriteScreen(std::ostream& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out << line << '\n';
  out.flush();
}

}  // namespace

void ParseCommandLine(tilink::Link& link, std::ostream& out) {
  const std::string parameter = platform::FirstArgument();
  if (parameter == "-n") {
    WriteScreen(out, HistoryScreen());
    platform::ExitProgram(0);
  }
  if (parameter == "-?") {
    WriteScreen(out, UsageScreen());
    platform::ExitProgram(0);
  }
  const uint8_t port =
      parameter.size() == 2 && parameter[0] == '-' ? tilink::PortOfSwitch(parameter[1]) : 0;
  if (port == 0) platform::ExitProgram(0);
  link.port.number = port;
}

}  // namespace shell

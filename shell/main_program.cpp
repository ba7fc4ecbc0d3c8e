#include "shell/main_program.h"

#include "platform/dos.h"
#include "shell/command_line.h"
#include "shell/config.h"
#include "shell/device_problem_box.h"
#include "shell/main_loop.h"

namespace shell {

void ReadCommandLine(tilink::Link& link, std::ostream& out) {
  if (platform::ArgumentCount() > 0) ParseCommandLine(link, out);
}

void MainProgram(tilink::Link& link) {
  ShowDeviceProblemsInBoxes();
  // A parameter, even a port switch, means the configuration file is not
  // read at all.
  if (platform::ArgumentCount() == 0) LoadConfig(link);
  MainLoop(link);
}

}  // namespace shell

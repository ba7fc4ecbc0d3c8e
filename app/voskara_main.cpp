#include "app/program_main.h"
#include "platform/link_devices.h"

int main(int argc, char** argv) {
  // The cable's ports are this machine's serial and parallel devices.
  return app::RunProgramMain(argc, argv, platform::InstallLinuxPorts);
}

// voskara [--trace FILE] [option]: with --trace, every packet on the cable
// is logged to FILE as one timestamped line.
#include <iostream>

#include "app/leading_options.h"
#include "app/program_main.h"
#include "devices/link_devices.h"
#include "tilink/link.h"

int main(int argc, char** argv) {
  // The run's link (cable drivers, packet trace), from before the trace starts.
  tilink::Link link;
  app::LeadingOptions options;
  if (!app::TakeLeadingOptions(argc, argv, {"--trace"}, options)) {
    std::cerr << "usage: voskara [--trace FILE] [option]\n";
    return 1;
  }
  if (options.values.count("--trace") && !app::StartPacketTrace(link.trace(), options.values["--trace"], "voskara")) {
    return 1;
  }
  // The cable's ports are this machine's serial and parallel devices.
  return app::RunProgramMain(link, options.restCount(), options.rest.data(), platform::InstallLinuxPorts);
}

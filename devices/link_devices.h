// Routes the PC's link ports to this machine's devices: COM1-COM4 to the
// serial devices in the order FindSerialDevices gives, the parallel port to
// /dev/parport0. Nothing is opened until the program first uses a port.
#pragma once

#include <string>

namespace platform {

// With `device`, every port opens that device instead (a command line's
// --device): the port chosen then says only which kind of cable is on it.
void InstallLinuxPorts(const std::string& device = "");

}  // namespace platform

// Routes the PC's link ports to this machine's devices: COM1-COM4 to the
// serial devices in the order FindSerialDevices gives, the parallel port to
// /dev/parport0. Nothing is opened until the program first uses a port.
#pragma once

namespace platform {

void InstallLinuxPorts();

}  // namespace platform

#include "platform/link_devices.h"

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/parallel_port.h"
#include "platform/serial_devices.h"
#include "platform/serial_port.h"

namespace platform {

namespace {

constexpr char kParallelDevice[] = "/dev/parport0";

// The devices are looked for afresh at each opening, so an adapter plugged
// in after the start is found at the next cable reset.
std::unique_ptr<TtyDevice> OpenSerial(int com, DeviceProblem& problem) {
  const std::vector<std::string> devices = FindSerialDevices();
  if (static_cast<size_t>(com) >= devices.size()) {
    problem = NoSerialDeviceProblem(com, devices);
    return nullptr;
  }
  std::unique_ptr<TtyDevice> tty = PosixTty::Open(devices[com]);
  if (!tty) problem = OpenProblem(devices[com], errno, "dialout");
  return tty;
}

std::unique_ptr<ParallelDevice> OpenParallel(DeviceProblem& problem) {
  std::unique_ptr<ParallelDevice> port = PpdevParallel::Open(kParallelDevice);
  if (port) return port;
  const int error = errno;
  problem = OpenProblem(kParallelDevice, error, "lp");
  if (error == ENOENT) problem.fix = "modprobe ppdev, or " + problem.fix;
  return nullptr;
}

}  // namespace

void InstallLinuxPorts() {
  std::vector<std::unique_ptr<PortBackend>>& backends = PortRoutes::Current().owned;
  backends.clear();
  for (int com = 0; com < 4; ++com) {
    backends.push_back(std::make_unique<SerialPortBackend>(
        kSerialBases[com], [com](DeviceProblem& problem) { return OpenSerial(com, problem); },
        [com] { return SerialDeviceOf(com, FindSerialDevices()); }));
    RouteSerialPort(com, backends.back().get());
  }
  backends.push_back(std::make_unique<ParallelPortBackend>(OpenParallel, kParallelDevice));
  RoutePorts(kParallelData, 2, backends.back().get());
}

}  // namespace platform

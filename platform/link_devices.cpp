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

SerialPortBackend::Opener SerialOpener(int com, const std::vector<std::string>& devices) {
  return [com, devices](std::string& problem) -> std::unique_ptr<TtyDevice> {
    if (static_cast<size_t>(com) >= devices.size()) {
      problem = NoSerialDeviceProblem(com, devices);
      return nullptr;
    }
    std::unique_ptr<TtyDevice> tty = PosixTty::Open(devices[com]);
    if (!tty) problem = DeviceProblem(devices[com], errno, "dialout");
    return tty;
  };
}

std::unique_ptr<ParallelDevice> OpenParallel(std::string& problem) {
  std::unique_ptr<ParallelDevice> port = PpdevParallel::Open(kParallelDevice);
  if (port) return port;
  problem = DeviceProblem(kParallelDevice, errno, "lp");
  if (errno == ENOENT) problem += " (modprobe ppdev)";
  return nullptr;
}

}  // namespace

void InstallLinuxPorts() {
  static std::vector<std::unique_ptr<PortBackend>> backends;
  backends.clear();
  const std::vector<std::string> devices = FindSerialDevices();
  for (int com = 0; com < 4; ++com) {
    backends.push_back(
        std::make_unique<SerialPortBackend>(kSerialBases[com], SerialOpener(com, devices)));
    RouteSerialPort(com, backends.back().get());
  }
  backends.push_back(std::make_unique<ParallelPortBackend>(OpenParallel));
  RoutePorts(kParallelData, 2, backends.back().get());
}

}  // namespace platform

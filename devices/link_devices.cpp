/*
 * Builds one backend for each serial port and one for the parallel port, and enters them in the
 * current PortRoutes. Each backend gets an opener that runs only when the port is first used, or
 * used again after a retry. The routes' owned list keeps the backends alive, while the route slots
 * hold plain pointers to them.
 */
#include "devices/link_devices.h"

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "devices/parallel_port.h"
#include "devices/serial_devices.h"
#include "devices/serial_port.h"

namespace platform {

namespace {

constexpr char kParallelDevice[] = "/dev/parport0";

// The devices are looked for afresh at each opening, so an adapter plugged
// in after the start is found at the next cable reset.
std::unique_ptr<TtyDevice> OpenSerial(int com, DeviceProblem& problem) {
  const std::vector<std::string> devices = FindSerialDevices();
  // The port number indexes the devices found: with two devices, com 1 takes the second and com 2
  // has none.
  if (static_cast<size_t>(com) >= devices.size()) {
    problem = NoSerialDeviceProblem(com, devices);
    return nullptr;
  }
  std::unique_ptr<TtyDevice> tty = PosixTty::Open(devices[com]);
  if (!tty) problem = OpenProblem(devices[com], errno, "dialout");
  return tty;
}

// The one device a command line names for every serial port.
std::unique_ptr<TtyDevice> OpenSerialDevice(const std::string& device, DeviceProblem& problem) {
  std::unique_ptr<TtyDevice> tty = PosixTty::Open(device);
  if (!tty) problem = OpenProblem(device, errno, "dialout");
  return tty;
}

std::unique_ptr<ParallelDevice> OpenParallel(const std::string& device, DeviceProblem& problem) {
  std::unique_ptr<ParallelDevice> port = PpdevParallel::Open(device);
  if (port) return port;
  // Saved at once, because building the problem may change errno and the ENOENT test below needs
  // the value Open left.
  const int error = errno;
  problem = OpenProblem(device, error, "lp");
  if (error == ENOENT) problem.fix = "modprobe ppdev, or " + problem.fix;
  return nullptr;
}

}  // namespace

void InstallLinuxPorts(const std::string& device) {
  std::vector<std::unique_ptr<PortBackend>>& backends = PortRoutes::Current().owned;
  // This destroys the backends of an earlier call while routes may still point to them; the code
  // below refills all serial slots and the parallel one, so no port may be used in between.
  backends.clear();
  for (int com = 0; com < kSerialPortCount; ++com) {
    // Captured by value, since the backend keeps the lambda after this function returns.
    const auto open = [com, device](DeviceProblem& problem) {
      return device.empty() ? OpenSerial(com, problem) : OpenSerialDevice(device, problem);
    };
    const auto name = [com, device] { return device.empty() ? SerialDeviceOf(com, FindSerialDevices()) : device; };
    backends.push_back(std::make_unique<SerialPortBackend>(com, open, name));
    RouteSerialPort(com, backends.back().get());
  }
  const std::string parallel = device.empty() ? kParallelDevice : device;
  backends.push_back(std::make_unique<ParallelPortBackend>(
      [parallel](DeviceProblem& problem) { return OpenParallel(parallel, problem); }, parallel));
  RoutePort(kParallelPort, backends.back().get());
}

}  // namespace platform

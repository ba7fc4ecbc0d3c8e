#include "devices/ports.h"

#include "devices/device_problem.h"

namespace platform {

namespace {

// The route of `port`, or nullptr for a port that has none.
PortBackend** Slot(PortId port) {
  PortRoutes& routes = PortRoutes::Current();
  if (port.kind == PortKind::kSerial && port.unit >= 0 && port.unit < kSerialPortCount) {
    return &routes.serial[static_cast<size_t>(port.unit)];
  }
  if (port == kParallelPort) return &routes.parallel;
  return nullptr;
}

}  // namespace

void RoutePort(PortId port, PortBackend* backend) {
  if (PortBackend** slot = Slot(port)) *slot = backend;
}

PortBackend* RouteOf(PortId port) {
  PortBackend** slot = Slot(port);
  return slot != nullptr ? *slot : nullptr;
}

void RetryPortDevice(PortId port) {
  // What an earlier reset found, and no wait showed, may be of another port.
  DropUnshownDeviceProblem();
  if (PortBackend* backend = RouteOf(port)) backend->Retry();
}

std::string PortDeviceName(PortId port) {
  PortBackend* backend = RouteOf(port);
  return backend ? backend->DeviceName() : "none";
}

ByteDevice& ByteDeviceAt(PortId port) {
  if (PortBackend* backend = RouteOf(port)) {
    if (ByteDevice* device = backend->bytes(port)) return *device;
  }
  return PortRoutes::Current().unrouted;
}

LineDevice& LineDeviceAt(PortId port) {
  if (PortBackend* backend = RouteOf(port)) {
    if (LineDevice* device = backend->lines(port)) return *device;
  }
  return PortRoutes::Current().unroutedLines;
}

}  // namespace platform

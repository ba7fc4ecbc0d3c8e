#include "devices/ports.h"

#include <algorithm>

#include "devices/device_problem.h"

namespace platform {

namespace {

std::vector<PortBackend*>& Routes() { return PortRoutes::Current().backends; }

}  // namespace

void RoutePorts(uint16_t first, uint16_t count, PortBackend* backend) {
  std::vector<PortBackend*>& routes = Routes();
  for (uint32_t a = first; a < uint32_t{first} + count && a < routes.size(); ++a) routes[a] = backend;
}

void RouteSerialPort(int index, PortBackend* backend) {
  RoutePorts(kSerialBases[index], kSerialRegisterCount, backend);
}

PortBackend* RouteOf(uint16_t address) { return Routes()[address]; }

void RetryPortDevice(uint16_t address) {
  // What an earlier reset found, and no wait showed, may be of another port.
  DropUnshownDeviceProblem();
  if (PortBackend* backend = RouteOf(address)) backend->Retry();
}

std::string PortDeviceName(uint16_t address) {
  PortBackend* backend = RouteOf(address);
  return backend ? backend->DeviceName() : "none";
}

ByteDevice& ByteDeviceAt(uint16_t base) {
  if (PortBackend* backend = RouteOf(base)) {
    if (ByteDevice* device = backend->bytes(base)) return *device;
  }
  return PortRoutes::Current().unrouted;
}

LineDevice& LineDeviceAt(uint16_t base) {
  if (PortBackend* backend = RouteOf(base)) {
    if (LineDevice* device = backend->lines(base)) return *device;
  }
  return PortRoutes::Current().unroutedLines;
}

}  // namespace platform

#include "platform/ports.h"

#include <algorithm>

#include "platform/device_problem.h"

namespace platform {

namespace {

std::vector<PortBackend*>& Routes() { return PortRoutes::Current().backends; }

}  // namespace

uint8_t SilentPortValue(uint16_t address) {
  if (address == kParallelStatus) return 0xFF;
  for (uint16_t base : kSerialBases) {
    if (address == base + kUartLineStatus) return kLsrHoldingEmpty | kLsrTransmitterEmpty;
    if (address == base + kUartModemStatus) return kMsrCts | kMsrDsr;
  }
  return 0xFF;
}

void RoutePorts(uint16_t first, uint16_t count, PortBackend* backend) {
  std::vector<PortBackend*>& routes = Routes();
  for (uint32_t a = first; a < uint32_t{first} + count && a < routes.size(); ++a) routes[a] = backend;
}

void RouteSerialPort(int index, PortBackend* backend) {
  RoutePorts(kSerialBases[index], kSerialRegisterCount, backend);
}

PortBackend* RouteOf(uint16_t address) { return Routes()[address]; }

uint8_t PortIn(uint16_t address) {
  PortBackend* backend = RouteOf(address);
  return backend ? backend->In(address) : SilentPortValue(address);
}

void PortOut(uint16_t address, uint8_t value) {
  if (PortBackend* backend = RouteOf(address)) backend->Out(address, value);
}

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

size_t PortOutBlock(uint16_t address, const uint8_t* bytes, size_t count) {
  PortBackend* backend = RouteOf(address);
  return backend ? backend->OutBlock(address, bytes, count) : count;
}

}  // namespace platform

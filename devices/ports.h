// Which backend serves each port the cable table names (a serial tty, the
// parallel port, or the simulated cable of the tests), by the port
// (PortId, link_device.h); the drivers ask it for the port's line or byte
// device.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/current_scope.h"
#include "devices/device_problem.h"
#include "devices/link_device.h"
#include "devices/wait.h"

namespace platform {

// The serial ports' register blocks and the parallel port's: a column of
// the cable table (what the configuration and the labels know a port by).
inline constexpr uint16_t kSerialBases[kSerialPortCount] = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
inline constexpr uint16_t kParallelData = 0x378;
// The parallel cable's two input lines sit at status bits 4 and 5 (pins 13
// and 12), where the usual home-made parallel link cable wires them: bits 0
// and 1 of a real status register have no pins.
inline constexpr int kParallelInputShift = 4;

// The devices behind some ports; a wait on the cable sleeps on (or
// advances) the device it uses.
class PortBackend : public virtual WaitSource {
 public:
  // The byte device of serial port `port`, where this backend is one
  // (nullptr: none here).
  virtual ByteDevice* bytes(PortId /*port*/) { return nullptr; }
  // The line device of `port` (nullptr: none here).
  virtual LineDevice* lines(PortId /*port*/) { return nullptr; }
  // The cable is being reset: a device that failed or could not be opened
  // is tried again at its next use.
  virtual void Retry() {}
  // The device this backend stands for on this machine, for the user.
  virtual std::string DeviceName() { return "none"; }
};

// A serial port with nothing attached: it takes every byte and gives none.
class SilentBytes final : public ByteDevice {
 public:
  void SetLineSettings(int, int, char, int) override {}
  void SetLines(uint8_t) override {}
  size_t Read(uint8_t*, size_t) override { return 0; }
  size_t Write(const uint8_t*, size_t count) override { return count; }
};

// Two lines with nothing attached: both read released.
class SilentLines final : public LineDevice {
 public:
  void SetLines(uint8_t) override {}
  uint8_t ReadLines() override { return 3; }
};

// What the platform keeps for the length of a run: which backend serves
// each port, and the device problems those backends report. The
// program's start makes one, a test one of its own (see CurrentScope), so
// the routes a test sets up and what its devices said go with it. The
// functions below use the current one.
class PortRoutes : public CurrentScope<PortRoutes> {
 public:
  std::array<PortBackend*, kSerialPortCount> serial{};
  PortBackend* parallel = nullptr;
  DeviceProblems problems;
  SilentBytes unrouted;  // the byte device of a serial port routed nowhere
  SilentLines unroutedLines;  // and the line device of a port routed nowhere
  // Backends made for these routes alone (the machine's devices), which go
  // with them; declared last, so they go before the routes to them.
  std::vector<std::unique_ptr<PortBackend>> owned;
};

// Sends `port` to `backend` (nullptr: unrouted); a port of kind kNone has
// no route.
void RoutePort(PortId port, PortBackend* backend);
inline void RouteSerialPort(int com, PortBackend* backend) { RoutePort(SerialPort(com), backend); }
PortBackend* RouteOf(PortId port);

// Retry() and DeviceName() of the backend serving `port` ("none" when
// none does).
void RetryPortDevice(PortId port);
std::string PortDeviceName(PortId port);

}  // namespace platform

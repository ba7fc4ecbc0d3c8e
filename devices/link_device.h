// What the cable drivers work through, one small interface per kind of
// cable; each is also what the driver's waits sleep on. A device that
// cannot be used (none attached, or one that failed) behaves as a line with
// no calculator on it.
#pragma once

#include <cstddef>
#include <compare>
#include <cstdint>

#include "devices/wait.h"

namespace platform {

// A port of the machine a cable goes through, which names it in the routes
// (ports.h): a serial port (COM1 = unit 0) or the parallel port. The cable
// table gives the port of each of its units (a two-wire cable and a Graph
// Link on COM1 go through the same one); a cable of no such port (USB, a
// test's) has kind kNone.
enum class PortKind : uint8_t { kNone, kSerial, kParallel };
struct PortId {
  PortKind kind = PortKind::kNone;
  int unit = 0;
  friend auto operator<=>(const PortId&, const PortId&) = default;
  friend bool operator==(const PortId&, const PortId&) = default;
};
inline constexpr int kSerialPortCount = 4;
constexpr PortId SerialPort(int com) { return {PortKind::kSerial, com}; }
inline constexpr PortId kParallelPort{PortKind::kParallel, 0};

// Two lines out and two in, for the two-wire cable: a serial port's DTR
// and RTS out, CTS and DSR in; the parallel port's data bits 0 and 1 out,
// status bits 4 and 5 in. Bit 0 and bit 1 of a state are the two lines,
// 1 = released (high); with nothing attached both read released.
class LineDevice : public virtual WaitSource {
 public:
  // The cable is being reset: a device that failed or could not be opened
  // is tried again.
  virtual void Retry() {}
  virtual void SetLines(uint8_t state) = 0;
  virtual uint8_t ReadLines() = 0;
};

// A serial port carrying bytes, its modem lines only powering the cable
// (the Graph Link). Nothing blocks: a read gives what has come, a write
// takes what there is room for; with nothing attached it takes everything
// and gives nothing.
class ByteDevice : public virtual WaitSource {
 public:
  // The cable is being reset: a device that failed or could not be opened
  // is tried again.
  virtual void Retry() {}
  // Applied when they differ from what the device has.
  virtual void SetLineSettings(int baud, int dataBits, char parity, int stopBits) = 0;
  // DTR (bit 0) and RTS (bit 1), 1 = set.
  virtual void SetLines(uint8_t state) = 0;
  // What has come, up to `size` bytes.
  virtual size_t Read(uint8_t* buffer, size_t size) = 0;
  // How many of `count` bytes the device took.
  virtual size_t Write(const uint8_t* bytes, size_t count) = 0;
};

// The devices serving `port`: the backend routed there, or one with nothing
// attached.
ByteDevice& ByteDeviceAt(PortId port);
LineDevice& LineDeviceAt(PortId port);

}  // namespace platform

#include "tilink/cable.h"

#include "platform/console.h"
#include "tilink/graph_link_cable.h"
#include "tilink/link.h"
#include "tilink/two_wire_cable.h"
#include "tilink/usb_cable_driver.h"

namespace tilink {

namespace {

// With no cable, an operation waits only for the key that ends it.
class NoCable : public CableDriver {
 public:
  void Reset(const CablePort&) override {}
  bool GetByte(uint8_t& byte) override {
    byte = 0;
    WaitForKey();
    return false;
  }
  bool PutByte(uint8_t) override {
    WaitForKey();
    return false;
  }

 private:
  static void WaitForKey() {
    platform::LinkWait wait(nullptr);
    while (!platform::KeyWaiting()) wait.Step();
    AbortRequested = true;
  }
};

struct CableRow {
  uint8_t firstPort, lastPort;
  CableKind kind;
  bool graphLink;
  std::unique_ptr<CableDriver> (*make)();
};

template <typename Driver>
std::unique_ptr<CableDriver> Make() {
  return std::make_unique<Driver>();
}

// Port numbers 1-4 and 6-9 both mean COM1-COM4.
constexpr CableRow kCables[] = {
    {1, 4, CableKind::kTwoWireSerial, false, Make<TwoWireSerialCable>},
    {5, 5, CableKind::kTwoWireParallel, false, Make<TwoWireParallelCable>},
    {6, 9, CableKind::kGraphLink, true, Make<GraphLinkCable>},
    {10, 10, CableKind::kUsb, true, Make<UsbCableDriver>},
};

// The one port chosen by a letter rather than its digit.
constexpr uint8_t kUsbPort = 10;
constexpr char kUsbSwitch = 'u';

}  // namespace

CablePort CableOfPort(uint8_t portNumber) {
  for (const CableRow& row : kCables) {
    if (portNumber >= row.firstPort && portNumber <= row.lastPort) {
      return {row.kind, portNumber - row.firstPort, row.graphLink};
    }
  }
  return {};
}

uint8_t PortOfSwitch(char name) {
  if (name == kUsbSwitch) return kUsbPort;
  const int digit = name - '0';
  if (digit < 1 || digit > 9 || CableOfPort(static_cast<uint8_t>(digit)).kind == CableKind::kTwoWireParallel) {
    return 0;  // the parallel cable only through the configuration file
  }
  return static_cast<uint8_t>(digit);
}

char PortName(uint8_t portNumber) {
  return portNumber == kUsbPort ? 'U' : static_cast<char>('0' + portNumber);
}

std::unique_ptr<CableDriver> MakeCable(CableKind kind) {
  for (const CableRow& row : kCables) {
    if (row.kind == kind) return row.make();
  }
  return std::make_unique<NoCable>();
}

uint16_t CableDriver::PutBlock(uint16_t count, const uint8_t* bytes) {
  uint16_t sent = 0;
  for (; sent < count; ++sent) {
    const bool crossed = PutByte(bytes[sent]);
    if (AbortRequested) return static_cast<uint16_t>(sent + (crossed ? 1 : 0));
  }
  return sent;
}

uint16_t CableDriver::GetBlock(uint16_t count, uint8_t* buffer) {
  for (uint16_t got = 0; got < count; ++got) {
    uint8_t byte;
    GetByte(byte);
    if (AbortRequested) return got;
    buffer[got] = byte;
  }
  return count;
}

uint8_t CableDriver::ReadLines() {
  const uint8_t state = InputLines();
  if (keys_.KeyWaiting()) {
    SetLines(kLinesReleased);
    AbortRequested = true;
  }
  return state;
}

}  // namespace tilink

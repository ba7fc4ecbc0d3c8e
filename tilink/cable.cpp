#include "tilink/cable.h"

#include <cctype>

#include "devices/ports.h"
#include "tilink/graph_link_cable.h"
#include "tilink/two_wire_cable.h"
#include "tilink/usb_cable_driver.h"

namespace tilink {

namespace {

// With no cable, an operation waits only for the key that ends it.
class NoCable : public CableDriver {
 public:
  using CableDriver::CableDriver;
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
  void WaitForKey() {
    platform::LinkWait wait = Wait();
    while (!cancel_.Poll()) wait.Step();
  }
};

constexpr uint16_t kParallelBase[] = {platform::kParallelData};

std::unique_ptr<CableDriver> MakeUsb(const CableNeeds& needs) {
  return std::make_unique<UsbCableDriver>(needs.cancel, needs.streamOpener);
}

// Port numbers 1-4 and 6-9 both mean COM1-COM4.
const CableRow kCables[] = {
    {1, 4, CableKind::kTwoWireSerial, "COM%d", platform::kSerialBases, platform::PortKind::kSerial, nullptr, 0,
     true, SimulatedAt::kModemLines, Make<TwoWireCable>},
    {5, 5, CableKind::kTwoWireParallel, "LPT%d", kParallelBase, platform::PortKind::kParallel, nullptr, 0, false,
     SimulatedAt::kParallelLines, Make<TwoWireCable>},
    {6, 9, CableKind::kGraphLink, "COM%d", platform::kSerialBases, platform::PortKind::kSerial, nullptr, 0, true,
     SimulatedAt::kUart, Make<GraphLinkCable>},
    {10, 10, CableKind::kUsb, "USB", nullptr, platform::PortKind::kNone, "TI-GRAPH LINK USB", 'u', true,
     SimulatedAt::kUsbStream, MakeUsb},
};

template <typename Visit>
const CableRow* FindRow(Visit matches) {
  for (const CableRow& row : kCables) {
    if (matches(row)) return &row;
  }
  for (const CableRow& row : ExtraCables::Current().rows) {
    if (matches(row)) return &row;
  }
  return nullptr;
}

}  // namespace

CablePort CableOfPort(uint8_t portNumber) {
  const CableRow* row =
      FindRow([portNumber](const CableRow& r) { return portNumber >= r.firstPort && portNumber <= r.lastPort; });
  if (row == nullptr) return {};
  const int unit = portNumber - row->firstPort;
  return {row->kind, unit, row->bases ? row->bases[unit] : uint16_t{0}, row, platform::PortId{row->port, unit}};
}

uint8_t PortOfSwitch(char name) {
  if (const CableRow* row = FindRow([name](const CableRow& r) { return r.letter != 0 && r.letter == name; })) {
    return row->firstPort;
  }
  const int digit = name - '0';
  if (digit < 1 || digit > 9) return 0;
  const CablePort port = CableOfPort(static_cast<uint8_t>(digit));
  return port.row != nullptr && port.row->bySwitch ? static_cast<uint8_t>(digit) : 0;
}

char PortName(uint8_t portNumber) {
  const CablePort port = CableOfPort(portNumber);
  if (port.row != nullptr && port.row->letter != 0) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(port.row->letter)));
  }
  return static_cast<char>('0' + portNumber);
}

std::unique_ptr<CableDriver> MakeCable(const CablePort& port, const CableNeeds& needs) {
  if (port.row == nullptr) return std::make_unique<NoCable>(needs.cancel);
  return port.row->make(needs);
}

uint16_t CableDriver::PutBlock(uint16_t count, const uint8_t* bytes) {
  uint16_t sent = 0;
  for (; sent < count; ++sent) {
    const bool crossed = PutByte(bytes[sent]);
    if (cancel_.raised()) return static_cast<uint16_t>(sent + (crossed ? 1 : 0));
  }
  return sent;
}

uint16_t CableDriver::GetBlock(uint16_t count, uint8_t* buffer) {
  for (uint16_t got = 0; got < count; ++got) {
    uint8_t byte;
    if (!GetByte(byte) || cancel_.raised()) return got;
    buffer[got] = byte;
  }
  return count;
}

uint8_t CableDriver::ReadLines() {
  const uint8_t state = InputLines();
  if (stops_.Poll(cancel_)) SetLines(kLinesReleased);
  return state;
}

}  // namespace tilink

#include "tilink/serial_lines.h"


namespace tilink {

namespace {

constexpr int kModemInputShift = 4;  // CTS and DSR are modem status bits 4 and 5

}  // namespace

uint16_t SerialRegister(uint16_t base, uint16_t offset) { return static_cast<uint16_t>(base + offset); }

void SetModemLines(uint16_t base, uint8_t state) {
  platform::PortOut(SerialRegister(base, platform::kUartModemControl), state & 3);
}

uint8_t ModemInputLines(uint16_t base) {
  const uint8_t status = platform::PortIn(SerialRegister(base, platform::kUartModemStatus));
  return (status & (platform::kMsrCts | platform::kMsrDsr)) >> kModemInputShift;
}

platform::WaitSource* SerialWaitSource(uint16_t base) { return platform::RouteOf(base); }

}  // namespace tilink

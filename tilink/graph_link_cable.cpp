#include "tilink/graph_link_cable.h"

#include "platform/ports.h"
#include "tilink/serial_lines.h"

namespace tilink {

namespace {

using platform::PortIn;
using platform::PortOut;

constexpr uint8_t kEightDataBits = 0x03;  // line control: 8 data bits, no parity, 1 stop bit
constexpr uint8_t kDivisor9600 = 12;      // from the UART's 1.8432 MHz clock
// A missing UART reads as "data ready" for ever, and a talkative peer may
// never stop: the reset drain gives up after this many bytes (about a
// second at 1 ms apiece).
constexpr int kDrainLimit = 1024;

}  // namespace

uint16_t GraphLinkCable::Register(uint16_t offset) const { return SerialRegister(port_.base, offset); }

uint8_t GraphLinkCable::LineStatus() { return PortIn(Register(platform::kUartLineStatus)); }

void GraphLinkCable::Reset(const CablePort&) {
  Flush();  // what was held was sent, as far as the send knows
  platform::RetryPortDevice(Register(0));  // a device plugged back in
  PortOut(Register(platform::kUartLineControl), platform::kLcrDivisorLatch | kEightDataBits);
  PortOut(Register(platform::kUartData), kDivisor9600);
  PortOut(Register(platform::kUartInterruptEnable), 0);  // the divisor's high byte
  PortOut(Register(platform::kUartLineControl), kEightDataBits);
  SetLines(kLinesReleased);
  DrainReceiver();
}

void GraphLinkCable::DrainReceiver() {
  for (int drained = 0; LineStatus() & platform::kLsrDataReady; ++drained) {
    if (drained == kDrainLimit) return;
    if (cancel_.Poll()) return;
    PortIn(Register(platform::kUartData));
    platform::PauseMs(1);
  }
}

bool GraphLinkCable::AwaitLineStatus(uint8_t bits) {
  platform::LinkWait wait = Wait();
  for (;;) {
    if (LineStatus() & bits) return true;
    if (cancel_.Poll()) return false;
    wait.Step();
  }
}

bool GraphLinkCable::GetByte(uint8_t& byte) {
  byte = 0;
  if (!Flush() || !AwaitLineStatus(platform::kLsrDataReady)) return false;
  byte = PortIn(Register(platform::kUartData));
  return true;
}

// With the flag already raised a byte goes on its own, as it always has.
bool GraphLinkCable::PutByte(uint8_t byte) {
  if (cancel_.raised()) return Flush() && SendAlone(byte);
  return !outgoing_.Add(byte) || Flush();
}

bool GraphLinkCable::SendAlone(uint8_t byte) {
  if (!AwaitLineStatus(platform::kLsrTransmitterEmpty)) return false;
  PortOut(Register(platform::kUartData), byte);
  return true;
}

// The block goes after what is held, as one; with the flag already raised
// only its first byte goes, as byte by byte.
uint16_t GraphLinkCable::PutBlock(uint16_t count, const uint8_t* bytes) {
  if (count == 0) return 0;
  if (cancel_.raised()) return Flush() && SendAlone(bytes[0]) ? 1 : 0;
  const size_t held = outgoing_.size();
  outgoing_.Add(bytes, count);
  const size_t sent = SendHeld();
  return static_cast<uint16_t>(sent > held ? sent - held : 0);
}

bool GraphLinkCable::Flush() {
  const size_t held = outgoing_.size();
  return SendHeld() == held;
}

// The device takes what it has room for at once; the wait comes only when
// it has none. A key while it waits drops the rest.
size_t GraphLinkCable::SendHeld() {
  const size_t total = outgoing_.size();
  size_t sent = 0;
  while (sent < total) {
    if (!AwaitLineStatus(platform::kLsrTransmitterEmpty)) break;
    sent += platform::PortOutBlock(Register(platform::kUartData), outgoing_.data() + sent, total - sent);
  }
  outgoing_.Clear();
  return sent;
}

void GraphLinkCable::SetLines(uint8_t state) { SetModemLines(port_.base, state); }
uint8_t GraphLinkCable::InputLines() { return ModemInputLines(port_.base); }
platform::WaitSource* GraphLinkCable::waitSource() { return SerialWaitSource(port_.base); }

}  // namespace tilink

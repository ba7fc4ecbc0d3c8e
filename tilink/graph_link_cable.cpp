#include "tilink/graph_link_cable.h"

#include "devices/ports.h"

namespace tilink {

namespace {

// The cable's own settings: 9600 baud, 8 data bits, no parity, 1 stop bit.
constexpr int kBaud = 9600;
constexpr int kDataBits = 8;
constexpr char kParity = 'N';
constexpr int kStopBits = 1;
// A missing UART reads as "data ready" for ever, and a talkative peer may
// never stop: the reset drain gives up after this many bytes (about a
// second at 1 ms apiece).
constexpr int kDrainLimit = 1024;

}  // namespace

platform::ByteDevice& GraphLinkCable::device() const { return platform::ByteDeviceAt(port_.device); }

void GraphLinkCable::Reset(const CablePort&) {
  // What was held was sent, as far as the send knows; a stop drops it.
  static_cast<void>(Flush());
  platform::RetryPortDevice(port_.device);  // a device plugged back in
  platform::ByteDevice& bytes = device();
  bytes.SetLineSettings(kBaud, kDataBits, kParity, kStopBits);
  bytes.SetLines(kLinesReleased);  // DTR and RTS power the cable
  DrainReceiver();
}

// What came before the reset is of no transfer's: dropped a byte at a time,
// 1 ms apart, so that a peer still sending is drained too.
void GraphLinkCable::DrainReceiver() {
  received_.clear();
  uint8_t byte = 0;
  for (int drained = 0; device().Read(&byte, 1) == 1; ++drained) {
    if (drained == kDrainLimit) return;
    if (cancel_.Poll()) return;
    platform::PauseMs(1);
  }
}

bool GraphLinkCable::AwaitData() {
  if (!received_.empty()) return true;
  platform::ByteDevice& bytes = device();
  platform::LinkWait wait(waitSource(), cancel_, &answers_);
  uint8_t buffer[256];
  for (bool waited = false;; waited = true) {
    const size_t got = bytes.Read(buffer, sizeof buffer);
    if (got > 0) {
      // Only a wait that found nothing at first times an answer: bytes
      // already in say nothing of the calculator's pace.
      if (waited) wait.Answered();
      received_.assign(buffer, buffer + got);
      return true;
    }
    if (cancel_.Poll()) return false;
    wait.Step();
  }
}

bool GraphLinkCable::GetByte(uint8_t& byte) {
  byte = 0;
  if (!Flush() || !AwaitData()) return false;
  byte = received_.front();
  received_.pop_front();
  return true;
}

// With the flag already raised a byte goes at once, as it always has.
bool GraphLinkCable::PutByte(uint8_t byte) {
  return (!outgoing_.Add(byte) && !cancel_.raised()) || Flush();
}

// The block goes after what is held, as one; with the flag already raised
// only its first byte goes, as byte by byte.
uint16_t GraphLinkCable::PutBlock(uint16_t count, const uint8_t* bytes) {
  if (count == 0) return 0;
  const uint16_t taken = cancel_.raised() ? 1 : count;
  const size_t held = outgoing_.size();
  outgoing_.Add(bytes, taken);
  const size_t sent = SendHeld();
  return static_cast<uint16_t>(sent > held ? sent - held : 0);
}

bool GraphLinkCable::Flush() {
  const size_t held = outgoing_.size();
  return SendHeld() == held;
}

// The device takes what it has room for at once; the wait comes only when
// it has none. A stop while it waits drops the rest.
size_t GraphLinkCable::SendHeld() {
  const size_t total = outgoing_.size();
  size_t sent = 0;
  if (total == 0) return 0;
  platform::ByteDevice& bytes = device();
  platform::LinkWait wait = Wait();
  while (sent < total) {
    const size_t put = bytes.Write(outgoing_.data() + sent, total - sent);
    sent += put;
    if (put > 0 || sent == total) continue;
    if (cancel_.Poll()) break;
    wait.Step();
  }
  outgoing_.Clear();
  return sent;
}

void GraphLinkCable::SetLines(uint8_t state) { device().SetLines(state); }
platform::WaitSource* GraphLinkCable::waitSource() { return &device(); }

}  // namespace tilink

#include "tilink/two_wire_cable.h"

#include <utility>

#include "platform/ports.h"
#include "tilink/serial_lines.h"

namespace tilink {

namespace {

using platform::PortIn;
using platform::PortOut;

// The UART brought to a known state before its modem lines are used.
constexpr uint8_t kInterruptsOff = 0x00;
constexpr uint8_t kFifoOn = 0x01;
constexpr uint8_t kLineControlCleared = 0x00;
constexpr uint8_t kDtrAndRts = platform::kMcrDtr | platform::kMcrRts;
constexpr uint8_t kLineStatusIdle = platform::kLsrHoldingEmpty | platform::kLsrTransmitterEmpty;
constexpr uint8_t kMsrDeltaDsr = 0x02;
constexpr uint8_t kModemStatusIdle = platform::kMsrCts | platform::kMsrDsr | kMsrDeltaDsr;
constexpr uint8_t kScratchCleared = 0x00;

}  // namespace

template <typename Done>
bool TwoWireCable::AwaitLines(Done done, int* last) {
  platform::LinkWait wait(waitSource(), cancel_, &answers_);
  for (;;) {
    const uint8_t state = ReadLines();
    if (done(state)) {
      wait.Answered();
      if (last) *last = state;
      return true;
    }
    if (cancel_.raised()) return false;
    wait.Step();
  }
}

bool TwoWireCable::GetByte(uint8_t& byte) {
  byte = 0;
  for (int bit = 0; bit < 8; ++bit) {
    platform::LinkWait wait(waitSource(), cancel_, &answers_);
    uint8_t state;
    for (;;) {
      state = ReadLines();
      if (cancel_.raised()) return false;
      if (state != kLinesReleased) break;
      wait.Step();
    }
    // The first bit may wait for the calculator to have something to say;
    // the others come in answer to the release of the last.
    if (bit > 0) wait.Answered();
    if (state == 1) {
      SetLines(1);
      byte |= static_cast<uint8_t>(1u << bit);
    } else {
      SetLines(2);  // 2, or both lines low: a 0 bit
    }
    if (!AwaitLines([](uint8_t s) { return s != 0; })) return false;
    SetLines(kLinesReleased);
  }
  return true;
}

bool TwoWireCable::PutByte(uint8_t byte) {
  int lines = -1;
  return SendByte(byte, lines);
}

uint16_t TwoWireCable::PutBlock(uint16_t count, const uint8_t* bytes) {
  int lines = -1;
  for (uint16_t sent = 0; sent < count; ++sent) {
    if (!SendByte(bytes[sent], lines)) return sent;
  }
  return count;
}

bool TwoWireCable::SendByte(uint8_t byte, int& lines) {
  for (int bit = 0; bit < 8; ++bit) {
    platform::LinkWait wait(waitSource(), cancel_, &answers_);
    for (;;) {
      if (cancel_.raised()) return false;
      const int state = lines >= 0 ? lines : ReadLines();
      lines = -1;
      if (state == kLinesReleased) break;
      wait.Step();
    }
    // A bit pulls one wire, waits for the calculator to pull the other one,
    // releases, and waits for the calculator to let go: a 0 bit pulls output
    // bit 1 and watches input bit 1, a 1 bit the other way round.
    const bool one = (byte >> bit) & 1;
    const uint8_t answer = one ? 1 : 2;
    SetLines(one ? 2 : 1);
    if (!AwaitLines([answer](uint8_t s) { return (s & answer) == 0; })) return false;
    SetLines(kLinesReleased);
    if (!AwaitLines([answer](uint8_t s) { return (s & answer) == answer; }, &lines)) return false;
  }
  return true;
}

// A device that went away or could not be opened is tried again at each
// reset, so a cable plugged back in works without a restart.
void SerialTwoWireLines::Reset(uint16_t base) {
  platform::RetryPortDevice(SerialRegister(base, 0));
  const std::pair<uint16_t, uint8_t> writes[] = {
      {platform::kUartInterruptEnable, kInterruptsOff}, {platform::kUartFifoControl, kFifoOn},
      {platform::kUartLineControl, kLineControlCleared}, {platform::kUartModemControl, kDtrAndRts},
      {platform::kUartLineStatus, kLineStatusIdle},      {platform::kUartModemStatus, kModemStatusIdle},
      {platform::kUartScratch, kScratchCleared}};
  for (const auto& [offset, value] : writes) PortOut(SerialRegister(base, offset), value);
  Set(base, kLinesReleased);
}

void SerialTwoWireLines::Set(uint16_t base, uint8_t state) { SetModemLines(base, state); }
uint8_t SerialTwoWireLines::Get(uint16_t base) { return ModemInputLines(base); }
platform::WaitSource* SerialTwoWireLines::Source(uint16_t base) { return SerialWaitSource(base); }

void ParallelLines::Reset(uint16_t) {
  platform::RetryPortDevice(platform::kParallelData);
  PortOut(platform::kParallelData, kLinesReleased);
}
void ParallelLines::Set(uint16_t, uint8_t state) { PortOut(platform::kParallelData, state & 3); }

uint8_t ParallelLines::Get(uint16_t) {
  return (PortIn(platform::kParallelStatus) >> platform::kParallelInputShift) & 3;
}

platform::WaitSource* ParallelLines::Source(uint16_t) { return platform::RouteOf(platform::kParallelStatus); }

}  // namespace tilink

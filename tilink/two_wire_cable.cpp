#include "tilink/two_wire_cable.h"

#include "devices/ports.h"

namespace tilink {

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
void TwoWireCable::Reset(const CablePort& port) {
  platform::RetryPortDevice(port.device);
  SetLines(kLinesReleased);
}

}  // namespace tilink

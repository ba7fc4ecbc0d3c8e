#include "sim/simulated_tty.h"

#include <sys/ioctl.h>

namespace sim {

bool SimulatedTty::SetModemLines(bool dtr, bool rts) {
  ++calls.modemSets;
  if (!graphLink_) twoWire_.SetPcOutputs(static_cast<uint8_t>((dtr ? 1 : 0) | (rts ? 2 : 0)));
  return true;
}

int SimulatedTty::ModemStatus() {
  ++calls.modemGets;
  const uint8_t inputs = graphLink_ ? 3 : twoWire_.PcInputs();
  return (inputs & 1 ? TIOCM_CTS : 0) | (inputs & 2 ? TIOCM_DSR : 0);
}

bool SimulatedTty::SetLineSettings(int newBaud, int newDataBits, char newParity, int newStopBits) {
  ++calls.lineSettings;
  baud = newBaud;
  dataBits = newDataBits;
  parity = newParity;
  stopBits = newStopBits;
  return true;
}

size_t SimulatedTty::Read(uint8_t* buffer, size_t size) {
  ++calls.reads;
  if (!graphLink_) return 0;
  calc_.Poll(false);
  size_t count = 0;
  while (count < size && calc_.HasByteForPc()) buffer[count++] = calc_.TakeByteForPc();
  return count;
}

size_t SimulatedTty::Write(const uint8_t* bytes, size_t size) {
  ++calls.writes;
  if (graphLink_) {
    for (size_t i = 0; i < size; ++i) calc_.ByteFromPc(bytes[i]);
  }
  return size;
}

}  // namespace sim

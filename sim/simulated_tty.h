// A tty whose far end is the virtual TI-92: the serial backend's UART
// emulation runs on it unchanged, and every system call it would make is
// counted (the two-wire handshake must not cost more than it needs).
#pragma once

#include <cstdint>

#include "devices/serial_port.h"
#include "sim/two_wire_end.h"
#include "sim/virtual_ti92.h"

namespace sim {

class SimulatedTty : public platform::TtyDevice {
 public:
  // `graphLink`: bytes go through the data side; otherwise the modem lines
  // are the two wires.
  SimulatedTty(VirtualTi92& calc, bool graphLink) : calc_(calc), twoWire_(calc), graphLink_(graphLink) {}

  platform::SystemError SetModemLines(bool dtr, bool rts) override;
  platform::SystemError ModemStatus(int& bits) override;
  platform::SystemError SetLineSettings(int baud, int dataBits, char parity, int stopBits) override;
  platform::SystemError Read(uint8_t* buffer, size_t size, size_t& moved) override;
  platform::SystemError Write(const uint8_t* bytes, size_t size, size_t& moved) override;

  struct Calls {
    long modemSets = 0, modemGets = 0, lineSettings = 0, reads = 0, writes = 0;
  };
  Calls calls;
  int baud = 0, dataBits = 0, stopBits = 0;
  char parity = 0;

 private:
  VirtualTi92& calc_;
  TwoWireEnd twoWire_;
  bool graphLink_;
};

}  // namespace sim

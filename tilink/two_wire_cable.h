// The home-made two-wire cable: each bit is handshaken on the two lines,
// least significant bit first. The same driver runs on a serial port's modem
// lines and on the parallel port: the line device of its port
// (devices/link_device.h).
#pragma once

#include "devices/link_device.h"
#include "tilink/cable.h"

namespace tilink {

class TwoWireCable : public CableDriver {
 public:
  using CableDriver::CableDriver;
  void Reset(const CablePort& port) override;
  [[nodiscard]] bool GetByte(uint8_t& byte) override;
  [[nodiscard]] bool PutByte(uint8_t byte) override;
  [[nodiscard]] uint16_t PutBlock(uint16_t count, const uint8_t* bytes) override;
  void SetLines(uint8_t state) override { device().SetLines(state & 3); }
  platform::WaitSource* waitSource() override { return &device(); }

 protected:
  uint8_t InputLines() override { return device().ReadLines(); }

 private:
  platform::LineDevice& device() const { return platform::LineDeviceAt(port_.device); }
  // `lines`: the state the last read gave when nothing has happened since,
  // or -1; the read that sees a bit released serves as the next bit's idle
  // check. Left as the last read gave it.
  [[nodiscard]] bool SendByte(uint8_t byte, int& lines);
  // Reads the lines until `done(state)`; false when a key came first.
  // `last`, if given, receives the state that ended the wait.
  template <typename Done>
  [[nodiscard]] bool AwaitLines(Done done, int* last = nullptr);

  // How long this calculator has taken to answer the last bits.
  platform::AnswerTimes answers_;
};

}  // namespace tilink

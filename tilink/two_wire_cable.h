// The home-made two-wire cable: each bit is handshaken on the two lines,
// least significant bit first. The same driver runs on a serial port's modem
// lines and on the parallel port.
#pragma once

#include "tilink/cable.h"

namespace tilink {

class TwoWireCable : public CableDriver {
 public:
  using CableDriver::CableDriver;
  bool GetByte(uint8_t& byte) override;
  bool PutByte(uint8_t byte) override;
  uint16_t PutBlock(uint16_t count, const uint8_t* bytes) override;

 private:
  // `lines`: the state the last read gave when nothing has happened since,
  // or -1; the read that sees a bit released serves as the next bit's idle
  // check. Left as the last read gave it.
  bool SendByte(uint8_t byte, int& lines);
  // Reads the lines until `done(state)`; false when a key came first.
  // `last`, if given, receives the state that ended the wait.
  template <typename Done>
  bool AwaitLines(Done done, int* last = nullptr);

  // How long this calculator has taken to answer the last bits.
  platform::AnswerTimes answers_;
};

// Where the two lines are: `Lines` gives Reset, Set, Get and Source.
template <typename Lines>
class TwoWireOn final : public TwoWireCable {
 public:
  using TwoWireCable::TwoWireCable;
  void Reset(const CablePort& port) override { Lines::Reset(port.base); }
  void SetLines(uint8_t state) override { Lines::Set(port_.base, state); }
  platform::WaitSource* waitSource() override { return Lines::Source(port_.base); }

 protected:
  uint8_t InputLines() override { return Lines::Get(port_.base); }
};

// The serial port's modem lines, after the UART is brought to a known state.
// `base` is the serial port's register block.
struct SerialTwoWireLines {
  static void Reset(uint16_t base);
  static void Set(uint16_t base, uint8_t state);
  static uint8_t Get(uint16_t base);
  static platform::WaitSource* Source(uint16_t base);
};

// The parallel port has one register block: `base` is not used.
struct ParallelLines {
  static void Reset(uint16_t base);
  static void Set(uint16_t base, uint8_t state);
  static uint8_t Get(uint16_t base);
  static platform::WaitSource* Source(uint16_t base);
};

using TwoWireSerialCable = TwoWireOn<SerialTwoWireLines>;
using TwoWireParallelCable = TwoWireOn<ParallelLines>;

}  // namespace tilink

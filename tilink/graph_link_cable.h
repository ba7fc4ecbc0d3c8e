// The Graph Link serial cable: an ordinary UART at 9600 baud, 8N1. Bytes
// sent one at a time are held and go to the device together (see
// OutgoingBytes), a block with them as fast as the device takes it.
#pragma once

#include "tilink/cable.h"
#include "tilink/outgoing_bytes.h"

namespace tilink {

class GraphLinkCable : public CableDriver {
 public:
  using CableDriver::CableDriver;
  void Reset(const CablePort& port) override;
  bool GetByte(uint8_t& byte) override;
  bool PutByte(uint8_t byte) override;
  uint16_t PutBlock(uint16_t count, const uint8_t* bytes) override;
  void SetLines(uint8_t state) override;
  bool carriesBytes() const override { return true; }
  platform::WaitSource* waitSource() override;

 protected:
  uint8_t InputLines() override;

 private:
  // Hands the device what is held; false when a key stopped it.
  bool Flush();
  // How many of the bytes held went; none are held after.
  size_t SendHeld();
  bool SendAlone(uint8_t byte);
  void DrainReceiver();
  uint8_t LineStatus();
  uint16_t Register(uint16_t offset) const;
  // Waits until the line status shows one of `bits`; false at a key.
  bool AwaitLineStatus(uint8_t bits);

  OutgoingBytes outgoing_;
};

}  // namespace tilink

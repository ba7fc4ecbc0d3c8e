// The Graph Link serial cable: bytes at 9600 baud, 8N1, through the serial
// port's byte device (devices/link_device.h). Bytes sent one at a time are
// held and go to the device together (see OutgoingBytes), a block with them
// as fast as the device takes it; a read takes what has come in one call.
#pragma once

#include <deque>

#include "devices/link_device.h"
#include "tilink/cable.h"
#include "tilink/outgoing_bytes.h"

namespace tilink {

class GraphLinkCable : public CableDriver {
 public:
  using CableDriver::CableDriver;
  void Reset(const CablePort& port) override;
  [[nodiscard]] bool GetByte(uint8_t& byte) override;
  [[nodiscard]] bool PutByte(uint8_t byte) override;
  [[nodiscard]] uint16_t PutBlock(uint16_t count, const uint8_t* bytes) override;
  void SetLines(uint8_t state) override;
  bool carriesBytes() const override { return true; }
  platform::WaitSource* waitSource() override;

 private:
  // The byte device of the chosen serial port.
  platform::ByteDevice& device() const;
  // Hands the device what is held; false when a stop came first.
  [[nodiscard]] bool Flush();
  // How many of the bytes held went; none are held after.
  [[nodiscard]] size_t SendHeld();
  void DrainReceiver();
  // Waits until something has come; false at a stop.
  [[nodiscard]] bool AwaitData();

  OutgoingBytes outgoing_;
  std::deque<uint8_t> received_;  // read from the device, not yet taken
  // How long the calculator took to answer lately: one that answers within
  // microseconds (at full speed on a pseudo-terminal, an adapter's
  // buffer) is spun for instead of slept on, which would cost a wake-up
  // each; at 9600 baud every answer comes late, so the wait sleeps at once.
  platform::AnswerTimes answers_;
};

}  // namespace tilink

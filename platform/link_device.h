// What a byte-stream cable's driver works through: a serial port carrying
// bytes, its modem lines only powering the cable. Nothing blocks: a read
// gives what has come, a write takes what there is room for, and the
// driver waits through the device's WaitSource. A device that cannot be
// used (none attached, or one that failed) takes everything and gives
// nothing, as a line with no calculator on it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wait.h"

namespace platform {

class ByteDevice : public virtual WaitSource {
 public:
  // The cable is being reset: a device that failed or could not be opened
  // is tried again.
  virtual void Retry() {}
  // Applied when they differ from what the device has.
  virtual void SetLineSettings(int baud, int dataBits, char parity, int stopBits) = 0;
  // DTR (bit 0) and RTS (bit 1), 1 = set.
  virtual void SetLines(uint8_t state) = 0;
  // What has come, up to `size` bytes.
  virtual size_t Read(uint8_t* buffer, size_t size) = 0;
  // How many of `count` bytes the device took.
  virtual size_t Write(const uint8_t* bytes, size_t count) = 0;
};

// The byte device serving the serial port at `base`: the backend routed
// there, or one with nothing attached.
ByteDevice& ByteDeviceAt(uint16_t base);

}  // namespace platform

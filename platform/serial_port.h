// A PC serial port's UART registers, emulated on a Linux tty.
//
// Modem control and modem status go through TIOCMSET/TIOCMGET, one call per
// register access and none more (on a USB adapter each is a round trip over
// the bus); line control and the divisor through termios, applied when the
// divisor latch closes; data and line status through non-blocking reads and
// writes: "transmitter empty" holds while the kernel takes more bytes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/lazy_device.h"
#include "platform/ports.h"

namespace platform {

// The system calls under the emulation, behind a seam so that tests and
// benchmarks can count them or put a simulated cable there.
class TtyDevice {
 public:
  virtual ~TtyDevice() = default;
  virtual bool SetModemLines(bool dtr, bool rts) = 0;  // one TIOCMSET
  virtual int ModemStatus() = 0;                       // one TIOCMGET: TIOCM_* bits
  virtual bool SetLineSettings(int baud, int dataBits, char parity, int stopBits) = 0;
  // Non-blocking: the number of bytes moved, 0 when none could be.
  virtual size_t Read(uint8_t* buffer, size_t size) = 0;
  virtual size_t Write(const uint8_t* bytes, size_t size) = 0;
  virtual int fd() const { return -1; }
};

// A real tty: opened non-blocking, raw, no hang-up on close (so closing
// never drops DTR and RTS), modem lines ignored by the kernel (CLOCAL).
class PosixTty : public TtyDevice {
 public:
  // Null and errno set when the device cannot be opened or set up.
  static std::unique_ptr<PosixTty> Open(const std::string& path);
  ~PosixTty() override;

  bool SetModemLines(bool dtr, bool rts) override;
  int ModemStatus() override;
  bool SetLineSettings(int baud, int dataBits, char parity, int stopBits) override;
  size_t Read(uint8_t* buffer, size_t size) override;
  size_t Write(const uint8_t* bytes, size_t size) override;
  int fd() const override { return fd_; }

 private:
  explicit PosixTty(int fd) : fd_(fd) {}
  int fd_;
};

class SerialPortBackend : public PortBackend {
 public:
  // Opens the device on first use; `open` gives null (and leaves a message
  // in `problem`) when it cannot. `base` is the port's register block.
  using Opener = LazyDevice<TtyDevice>::Opener;
  SerialPortBackend(uint16_t base, Opener open);

  uint8_t In(uint16_t address) override;
  void Out(uint16_t address, uint8_t value) override;
  PollTarget pollTarget() override;

  // Exposed for tests: the baud rate the divisor asks for.
  static int BaudOfDivisor(uint16_t divisor);

 private:
  void ApplyLineControl();
  uint8_t LineStatus();
  uint8_t ModemStatus();
  uint8_t ReceiveByte();
  void Transmit(uint8_t byte);

  uint16_t base_;
  LazyDevice<TtyDevice> lazy_;
  TtyDevice* device_ = nullptr;  // while open
  uint8_t lcr_ = 0x03, ier_ = 0, mcr_ = 0, scratch_ = 0;
  uint16_t divisor_ = 12;
  int appliedLines_ = -1;  // DTR/RTS as last set, -1 before the first
  int appliedSettings_ = -1;  // divisor and LCR as last applied
  uint8_t lastMsr_ = 0;
  std::array<uint8_t, 256> rx_{};
  size_t rxStart_ = 0, rxEnd_ = 0;
  int pendingTx_ = -1;  // a byte the kernel had no room for
  // The line status was the last register read: the program waits for
  // data (or room to send), so data on the tty is worth waking for. On the
  // two-wire cable nobody reads the data side, and noise there must not
  // keep a waiting program awake.
  bool watchingData_ = false;
};

}  // namespace platform

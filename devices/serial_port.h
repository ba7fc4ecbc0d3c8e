// A serial port on a Linux tty, as the cable drivers use it.
//
// The lines go through TIOCMSET/TIOCMGET, one call per change and per read
// and none more (on a USB adapter each is a round trip over the bus); the
// line settings through termios, only when they change; bytes through
// non-blocking reads and writes, a write as much as the kernel takes in one
// call. Once the kernel is full the port waits for poll() to say there is
// room again.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "devices/lazy_device.h"
#include "devices/line_watcher.h"
#include "devices/ports.h"
#include "platform/system_error.h"

namespace platform {

// The system calls under the emulation, behind a seam so that tests and
// benchmarks can count them or put a simulated cable there. Each gives the
// failure of its call, or an empty SystemError.
class TtyDevice {
 public:
  virtual ~TtyDevice() = default;
  virtual SystemError SetModemLines(bool dtr, bool rts) = 0;  // one TIOCMSET
  virtual SystemError ModemStatus(int& bits) = 0;             // one TIOCMGET: TIOCM_* bits
  virtual SystemError SetLineSettings(int baud, int dataBits, char parity, int stopBits) = 0;
  // Non-blocking: `moved` is the number of bytes moved, 0 when none could be.
  virtual SystemError Read(uint8_t* buffer, size_t size, size_t& moved) = 0;
  virtual SystemError Write(const uint8_t* bytes, size_t size, size_t& moved) = 0;
  virtual int fd() const { return -1; }
  virtual std::string path() const { return ""; }
  // Blocks until CTS or DSR changes (one TIOCMIWAIT), for a thread of its
  // own. EINTR after InterruptLineWait; another error when the driver cannot
  // wait for changes.
  virtual SystemError WaitForLineChange() { return SystemError{EINVAL, "TIOCMIWAIT", path()}; }
  // Wakes a WaitForLineChange blocked on another thread.
  virtual void InterruptLineWait() {}
};

// A real tty: opened non-blocking, raw, no hang-up on close (so closing
// never drops DTR and RTS), modem lines ignored by the kernel (CLOCAL).
// Reading 0 bytes means the tty has hung up: with VMIN 1 an empty one
// says EAGAIN instead.
class PosixTty : public TtyDevice {
 public:
  // Null and errno set when the device cannot be opened or set up.
  static std::unique_ptr<PosixTty> Open(const std::string& path);
  ~PosixTty() override;

  SystemError SetModemLines(bool dtr, bool rts) override;
  SystemError ModemStatus(int& bits) override;
  SystemError SetLineSettings(int baud, int dataBits, char parity, int stopBits) override;
  SystemError Read(uint8_t* buffer, size_t size, size_t& moved) override;
  SystemError Write(const uint8_t* bytes, size_t size, size_t& moved) override;
  int fd() const override { return fd_; }
  std::string path() const override { return path_; }
  SystemError WaitForLineChange() override;
  void InterruptLineWait() override;

 private:
  PosixTty(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
  std::atomic<bool> waiting_{false};
  std::atomic<pthread_t> waiter_{};
};

// A serial port on a tty, as the Graph Link driver uses it (a ByteDevice)
// and as the two-wire driver does (a LineDevice).
class SerialPortBackend : public PortBackend, public ByteDevice, public LineDevice {
 public:
  // Opens the device on first use; `open` gives null (and says what is
  // wrong in `problem`) when it cannot. `com` is the serial port it
  // serves (COM1 = 0); `name` tells which device the port means (nullptr:
  // none).
  using Opener = LazyDevice<TtyDevice>::Opener;
  using Namer = std::function<std::string()>;
  SerialPortBackend(int com, Opener open, Namer name = nullptr);

  PollTarget pollTarget() override;
  void DeviceEvents(short revents) override;
  void Retry() override { lazy_.Retry(); }
  std::string DeviceName() override { return name_ ? name_() : "none"; }

  ByteDevice* bytes(PortId port) override { return port == port_ ? this : nullptr; }
  LineDevice* lines(PortId port) override { return port == port_ ? this : nullptr; }
  uint8_t ReadLines() override;
  void SetLineSettings(int baud, int dataBits, char parity, int stopBits) override;
  void SetLines(uint8_t state) override;
  size_t Read(uint8_t* buffer, size_t size) override;
  size_t Write(const uint8_t* bytes, size_t count) override;

 private:
  // A call on the device failed: it is closed, the problem said, and the
  // port is silent until the next reset opens the device again.
  bool Failed(const SystemError& failure);
  void SetModemLines(uint8_t state);
  // The device, opened if it can be; `lines`: the modem lines are what the
  // caller waits on, rather than data (see pollTarget).
  TtyDevice* Use(bool lines);

  PortId port_;
  LazyDevice<TtyDevice> lazy_;
  Namer name_;
  TtyDevice* device_ = nullptr;  // while open
  int appliedLines_ = -1;  // DTR/RTS as last set, -1 before the first
  struct LineSettings {
    int baud, dataBits;
    char parity;
    int stopBits;
    bool operator==(const LineSettings&) const = default;
  };
  std::optional<LineSettings> appliedSettings_;  // as last applied
  // A write filled the kernel's buffer: no more until poll() finds room.
  bool txFull_ = false;
  // Sleeps for the lines while the two-wire cable waits, where the driver
  // can (made at the first read of the modem status, gone with the device).
  std::unique_ptr<LineWatcher> watcher_;
  bool watchingLines_ = false;  // the lines were what was last read
  // Bytes were what was last read or written: the program waits for data
  // (or room to send), so data on the tty is worth waking for. On the
  // two-wire cable nobody reads the data side, and noise there must not
  // keep a waiting program awake.
  bool watchingData_ = false;
};

}  // namespace platform

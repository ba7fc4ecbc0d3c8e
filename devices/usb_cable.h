// The TI-GRAPH LINK USB cable through libusb: a byte stream with no
// registers. It carries the same packet bytes as the serial Graph Link.
//
// Reads go in whole packets of the IN endpoint's wMaxPacketSize; bytes the
// caller has not taken yet are kept for the next Get. A block is written as
// one bulk transfer, handed to the kernel without waiting for it to finish
// (as a UART's transmitter takes a byte), so a send that goes byte by byte
// keeps the cable busy; only when many are still on their way does a put
// wait. Every wait is an asynchronous transfer while the caller sleeps in
// poll() on the keyboard and libusb's descriptors together; a key cancels
// the transfer in flight. Nothing times out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "devices/device_problem.h"
#include "devices/ports.h"

struct libusb_context;
struct libusb_device_handle;
struct libusb_transfer;

namespace platform {

inline constexpr uint16_t kUsbCableVendor = 0x0451;
inline constexpr uint16_t kUsbCableProduct = 0xE001;
inline constexpr uint8_t kUsbCableIn = 0x81;
inline constexpr uint8_t kUsbCableOut = 0x02;
inline constexpr int kUsbCablePacketSize = 32;
inline constexpr const char* kUsbUdevRule = "60-quillon-ti92.rules";

// How a cable operation ended.
enum class StreamResult { kDone, kAborted, kFailed };

// What a byte-stream cable waits with: whether the link asks it to stop (a
// waiting key stays waiting), and a sleep until one of `fds`, or what may
// ask it to stop, is ready.
class StreamWaiter {
 public:
  virtual ~StreamWaiter() = default;
  virtual bool StopAsked() = 0;
  virtual void Sleep(const std::vector<PollTarget>& fds) = 0;
};

// A cable that carries bytes with no registers: the USB cable, or a
// simulated one. Every wait ends at a key, which stays waiting.
class ByteStreamCable {
 public:
  virtual ~ByteStreamCable() = default;
  // At every cable reset. False, with what to tell the user in `problem`,
  // when the cable cannot be used.
  [[nodiscard]] virtual bool Reset(DeviceProblem& problem) = 0;
  // One byte, waiting for it.
  [[nodiscard]] virtual StreamResult Get(uint8_t& byte, StreamWaiter& waiter) = 0;
  // `count` bytes at once; count 0 sends nothing.
  [[nodiscard]] virtual StreamResult Put(const uint8_t* bytes, size_t count, StreamWaiter& waiter) = 0;
  // Why the last operation failed, for the user (empty if none did).
  virtual const DeviceProblem& problem() const = 0;
};

class UsbCable : public ByteStreamCable {
 public:
  // Opens the first cable found. Null, and the message for the user in
  // `problem`, when there is none or it cannot be opened.
  static std::unique_ptr<UsbCable> Open(DeviceProblem& problem);
  ~UsbCable() override;
  UsbCable(const UsbCable&) = delete;
  UsbCable& operator=(const UsbCable&) = delete;

  // At every cable reset: clears the halt on both endpoints and drops what
  // was left over. After a transfer error the device is reset first, and
  // opened again after a pause. False, with `problem`, if that fails.
  [[nodiscard]] bool Reset(DeviceProblem& problem) override;
  // One byte: from what is kept, else from the next packet the cable sends.
  [[nodiscard]] StreamResult Get(uint8_t& byte, StreamWaiter& waiter) override;
  // `count` bytes as one bulk transfer.
  [[nodiscard]] StreamResult Put(const uint8_t* bytes, size_t count, StreamWaiter& waiter) override;

  // The descriptors worth sleeping on while a transfer is in flight.
  std::vector<PollTarget> PollTargets() const;
  // Why the last operation failed, for the user (empty if none did).
  const DeviceProblem& problem() const override { return problem_; }
  // The cable is gone (pulled out): only opening it again can help.
  bool gone() const { return gone_; }

 private:
  UsbCable() = default;
  bool Reopen(DeviceProblem& problem);
  void Close();
  bool OpenHandle(DeviceProblem& problem);
  void CloseHandle();
  bool RecoverDevice(DeviceProblem& problem);
  struct Outgoing;
  StreamResult RunTransfer(uint8_t endpoint, uint8_t* buffer, int length, int& actual,
                           StreamWaiter& waiter);
  // Lets go of the writes that have finished; waits while more than `keep`
  // are still on their way.
  StreamResult SettleWrites(size_t keep, StreamWaiter* waiter);
  void CancelWrites();
  void CancelAndFinish(libusb_transfer* transfer, int& finished);
  StreamResult TransferFailed(int status);
  StreamResult CallFailed(int error);

  libusb_context* context_ = nullptr;
  libusb_device_handle* handle_ = nullptr;
  int packetSize_ = kUsbCablePacketSize;
  std::deque<uint8_t> kept_;
  std::deque<std::unique_ptr<Outgoing>> writing_;
  bool needsDeviceReset_ = false;
  bool gone_ = false;
  DeviceProblem problem_;
};

// What to tell the user about a libusb error on the cable: the reason and
// what to do about it.
DeviceProblem UsbCableProblem(int libusbError);

}  // namespace platform

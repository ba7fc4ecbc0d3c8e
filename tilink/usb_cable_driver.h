// The USB cable as one row of the cable table: a byte stream with no lines
// and no registers. It waits through its stream's transfers, sleeping in
// the one waiting helper on the keyboard and the stream's descriptors.
//
// A cable that cannot be opened, or that failed, is reported once; the link
// then behaves as a silent calculator until a key is pressed, and the next
// LinkReset tries the cable again.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "devices/usb_cable.h"
#include "devices/wait.h"
#include "tilink/cable.h"
#include "tilink/outgoing_bytes.h"

namespace tilink {

class UsbCableDriver : public CableDriver, public platform::WaitSource, private platform::StreamWaiter {
 public:
  // `open`: where the cable comes from, the real cable through libusb when
  // null (voskara-sim and the tests hand in another).
  UsbCableDriver(platform::CancelToken& cancel, StreamOpener open);

  void Reset(const CablePort& port) override;
  [[nodiscard]] bool GetByte(uint8_t& byte) override;
  // Held, and sent with what follows in one bulk transfer (OutgoingBytes).
  [[nodiscard]] bool PutByte(uint8_t byte) override;
  // The block and what is held as one transfer: all of it crosses, or none
  // at a key.
  [[nodiscard]] uint16_t PutBlock(uint16_t count, const uint8_t* bytes) override;
  bool carriesBytes() const override { return true; }
  platform::WaitSource* waitSource() override { return this; }
  void AddPollTargets(std::vector<platform::PollTarget>& targets) override;
  // No descriptor of its own: whether those above tell of a transfer
  // finishing (so the wait sleeps at once).
  platform::PollTarget pollTarget() override;

 private:
  bool StopAsked() override;
  void Sleep(const std::vector<platform::PollTarget>& fds) override;
  // Ends an operation: raises the token when it stopped early, and after a
  // failure says why and waits for a stop as a silent cable does.
  [[nodiscard]] bool Finish(platform::StreamResult result);
  // Sends what is held as one transfer; false at a key or a failure.
  [[nodiscard]] bool Flush();
  void Report(const platform::DeviceProblem& problem);
  void WaitForStop();

  StreamOpener open_;
  std::unique_ptr<platform::ByteStreamCable> cable_;
  OutgoingBytes outgoing_;
  std::vector<platform::PollTarget> sleepOn_;
  platform::LinkWait* wait_ = nullptr;  // the wait of the operation running
  platform::DeviceProblem reported_;
};

}  // namespace tilink

#include "tilink/usb_cable_driver.h"

namespace tilink {

namespace {

// One wait per operation, so its spin-then-sleep clock starts afresh.
class WaitScope {
 public:
  WaitScope(platform::LinkWait*& slot, platform::WaitSource* source, platform::CancelToken& cancel)
      : slot_(slot), wait_(source, cancel) {
    slot_ = &wait_;
  }
  ~WaitScope() { slot_ = nullptr; }

 private:
  platform::LinkWait*& slot_;
  platform::LinkWait wait_;
};

}  // namespace

UsbCableDriver::UsbCableDriver(platform::CancelToken& cancel, StreamOpener open)
    : CableDriver(cancel), open_(std::move(open)) {}

void UsbCableDriver::Reset(const CablePort&) {
  platform::DeviceProblem problem;
  // What was held was sent, as far as the send knows; a failure shows at
  // the reset's own problem.
  if (cable_ && !outgoing_.empty()) static_cast<void>(cable_->Put(outgoing_.data(), outgoing_.size(), *this));
  outgoing_.Clear();
  if (!cable_) cable_ = open_ ? open_(problem) : platform::UsbCable::Open(problem);
  if (cable_ && cable_->Reset(problem)) {
    reported_ = {};
    return;
  }
  Report(problem);
}

bool UsbCableDriver::GetByte(uint8_t& byte) {
  byte = 0;
  if (!cable_) return Finish(platform::StreamResult::kFailed);
  if (!Flush()) return false;
  WaitScope scope(wait_, this, cancel_);
  return Finish(cable_->Get(byte, *this));
}

bool UsbCableDriver::PutByte(uint8_t byte) {
  if (!cable_) return Finish(platform::StreamResult::kFailed);
  return (!outgoing_.Add(byte) && !cancel_.raised()) || Flush();
}

// With the flag already raised only the block's first byte goes, as on
// the other cables.
uint16_t UsbCableDriver::PutBlock(uint16_t count, const uint8_t* bytes) {
  if (count == 0) return 0;
  if (!cable_) return Finish(platform::StreamResult::kFailed) ? count : 0;
  const uint16_t taken = cancel_.raised() ? 1 : count;
  outgoing_.Add(bytes, taken);
  return Flush() ? taken : 0;
}

bool UsbCableDriver::Flush() {
  if (outgoing_.empty()) return true;
  WaitScope scope(wait_, this, cancel_);
  const platform::StreamResult result = cable_->Put(outgoing_.data(), outgoing_.size(), *this);
  outgoing_.Clear();
  return Finish(result);
}

platform::PollTarget UsbCableDriver::pollTarget() {
  platform::PollTarget flags;
  for (const platform::PollTarget& target : sleepOn_) {
    flags.signalsChange = flags.signalsChange || target.signalsChange;
    flags.missesNothing = flags.missesNothing || target.missesNothing;
  }
  return flags;
}

void UsbCableDriver::AddPollTargets(std::vector<platform::PollTarget>& targets) {
  targets.insert(targets.end(), sleepOn_.begin(), sleepOn_.end());
}

bool UsbCableDriver::StopAsked() { return cancel_.Poll(); }

void UsbCableDriver::Sleep(const std::vector<platform::PollTarget>& fds) {
  sleepOn_ = fds;
  if (wait_ != nullptr) wait_->Step();
}

bool UsbCableDriver::Finish(platform::StreamResult result) {
  if (result == platform::StreamResult::kDone) return true;
  if (result == platform::StreamResult::kFailed) {
    Report(cable_ ? cable_->problem() : reported_);
    WaitForStop();
  }
  cancel_.Raise(platform::CancelReason::kKey);
  return false;
}

void UsbCableDriver::Report(const platform::DeviceProblem& problem) {
  if (problem == platform::DeviceProblem{} || problem == reported_) return;
  reported_ = problem;
  platform::ReportDeviceProblem(problem);
}

void UsbCableDriver::WaitForStop() {
  platform::LinkWait wait(nullptr, cancel_);
  while (!cancel_.Poll()) wait.Step();
}

}  // namespace tilink

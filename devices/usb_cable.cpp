/*
 * Talks to a USB cable through libusb's asynchronous transfers, so that a caller can sleep or stop
 * while bytes are on their way. Put queues a write and returns, while Get first checks the queued
 * writes, then reads a packet and hands it out byte by byte from kept_. Finished transfers are
 * only noticed while libusb's events are being handled, which the waiting loops here do. A failure
 * sets gone_ or needsDeviceReset_ through CallFailed; new transfers are then refused until Reset
 * has reopened or reset the device.
 */
#include "devices/usb_cable.h"

#include <libusb.h>
#include <poll.h>
#include <sys/time.h>
#include <time.h>

#include <cstdio>


namespace platform {

namespace {

constexpr int kConfiguration = 1;
constexpr int kInterface = 0;
// The cable needs a moment after a USB reset before it answers again.
constexpr int kPauseAfterResetMs = 500;
// Writes on their way at once before a put waits for the oldest.
constexpr size_t kMaxWrites = 256;
// A cable reset gives writes still on their way this many 10 ms ticks to
// finish, then cancels them: a cable that takes nothing must not hang it.
constexpr int kResetTicks = 50;

const std::string kCableName = "TI-GRAPH LINK USB cable";

std::string UsbId() {
  char id[16];
  std::snprintf(id, sizeof id, "USB %04x:%04x", kUsbCableVendor, kUsbCableProduct);
  return id;
}

// user_data points at the int that the waiting loops test, so that int has to outlive the
// transfer.
void LIBUSB_CALL TransferDone(libusb_transfer* transfer) {
  *static_cast<int*>(transfer->user_data) = 1;
}

// The first cable on the bus, with a reference the caller drops; null if
// there is none.
libusb_device* FindCable(libusb_context* context) {
  libusb_device** list = nullptr;
  const ssize_t count = libusb_get_device_list(context, &list);
  libusb_device* found = nullptr;
  for (ssize_t i = 0; i < count && found == nullptr; ++i) {
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(list[i], &descriptor) != 0) continue;
    if (descriptor.idVendor == kUsbCableVendor && descriptor.idProduct == kUsbCableProduct) {
      // Freeing the list below drops its own reference on each device, so the one found needs
      // another to stay valid.
      found = libusb_ref_device(list[i]);
    }
  }
  if (list != nullptr) libusb_free_device_list(list, 1);
  return found;
}

}  // namespace

// One write on its way. libusb reads bytes and sets finished while the transfer runs, so once
// submitted it may be destroyed only after finished is set.
struct UsbCable::Outgoing {
  std::vector<uint8_t> bytes;
  libusb_transfer* transfer = libusb_alloc_transfer(0);
  int finished = 0;
  ~Outgoing() { libusb_free_transfer(transfer); }
};

DeviceProblem UsbCableProblem(int libusbError) {
  DeviceProblem problem{UsbId(), kCableName + ": " + libusb_strerror(libusbError),
                        "plug the cable in again"};
  switch (libusbError) {
    case LIBUSB_ERROR_NOT_FOUND:
      problem = {UsbId(), "No " + kCableName + " found (" + UsbId() + "): plug it in", ""};
      break;
    case LIBUSB_ERROR_ACCESS:
      problem.fix = std::string("install the udev rule ") + kUsbUdevRule +
                    " (see the manual page) and plug the cable in again";
      break;
    case LIBUSB_ERROR_BUSY:
      problem.fix = "another program is using it";
      break;
    case LIBUSB_ERROR_NO_DEVICE:
      problem = {UsbId(), kCableName + " has gone away", "plug the cable back in"};
      break;
    default:
      break;
  }
  // The not-found problem has no fix text of its own, so the hint stands there without the leading
  // semicolon.
  problem.fix += problem.fix.empty() ? "any key stops" : "; any key stops";
  return problem;
}

std::unique_ptr<UsbCable> UsbCable::Open(DeviceProblem& problem) {
  std::unique_ptr<UsbCable> cable(new UsbCable);
  if (!cable->Reopen(problem)) return nullptr;
  return cable;
}

UsbCable::~UsbCable() { Close(); }

void UsbCable::Close() {
  // The handle belongs to the context and has to be closed before libusb_exit.
  CloseHandle();
  if (context_ != nullptr) libusb_exit(context_);
  context_ = nullptr;
}

// A fresh libusb context each time: it lists the bus as it is now, with a
// cable that was plugged in or pulled out since.
bool UsbCable::Reopen(DeviceProblem& problem) {
  Close();
  const int status = libusb_init(&context_);
  if (status != 0) {
    context_ = nullptr;
    problem = {UsbId(), kCableName + ": USB cannot be used here (" + libusb_strerror(status) + ")",
               "any key stops"};
    return false;
  }
  return OpenHandle(problem);
}

bool UsbCable::OpenHandle(DeviceProblem& problem) {
  libusb_device* device = FindCable(context_);
  if (device == nullptr) {
    problem = UsbCableProblem(LIBUSB_ERROR_NOT_FOUND);
    return false;
  }
  int status = libusb_open(device, &handle_);
  if (status == 0) {
    const int size = libusb_get_max_packet_size(device, kUsbCableIn);
    packetSize_ = size > 0 ? size : kUsbCablePacketSize;
  }
  // An opened handle holds its own reference to the device, so this one is dropped whether the
  // open worked or not.
  libusb_unref_device(device);
  if (status != 0) {
    handle_ = nullptr;
    problem = UsbCableProblem(status);
    return false;
  }
  // Lets libusb detach a kernel driver when the interface is claimed and attach it again on
  // release.
  libusb_set_auto_detach_kernel_driver(handle_, 1);
  status = libusb_set_configuration(handle_, kConfiguration);
  if (status == 0) status = libusb_claim_interface(handle_, kInterface);
  if (status != 0) {
    CloseHandle();
    problem = UsbCableProblem(status);
    return false;
  }
  return true;
}

void UsbCable::CloseHandle() {
  if (handle_ == nullptr) return;
  // Writes still under way use the handle, so they must have ended before it is closed.
  CancelWrites();
  libusb_release_interface(handle_, kInterface);
  libusb_close(handle_);
  handle_ = nullptr;
}

bool UsbCable::RecoverDevice(DeviceProblem& problem) {
  // A reset can make the device appear anew on the bus and leave the old handle useless, so
  // everything is reopened whatever the call returned.
  libusb_reset_device(handle_);
  PauseMs(kPauseAfterResetMs);
  return Reopen(problem);
}

bool UsbCable::Reset(DeviceProblem& problem) {
  kept_.clear();
  // This comes before the choice below because a write that turns out to have failed sets gone_ or
  // needsDeviceReset_ itself.
  if (handle_ != nullptr && !gone_) SettleWrites(0, nullptr);
  const bool reopen = handle_ == nullptr || gone_;
  // Reopening is enough when there is no usable handle; the slower device reset is done only for a
  // cable still present after a failed transfer.
  if (reopen ? !Reopen(problem) : needsDeviceReset_ && !RecoverDevice(problem)) {
    problem_ = problem;
    return false;
  }
  needsDeviceReset_ = gone_ = false;
  problem_ = {};
  for (uint8_t endpoint : {kUsbCableIn, kUsbCableOut}) {
    const int status = libusb_clear_halt(handle_, endpoint);
    // Only a missing device fails the reset here; any other result of clearing an endpoint is
    // passed over.
    if (status == LIBUSB_ERROR_NO_DEVICE) {
      CallFailed(status);
      problem = problem_;
      return false;
    }
  }
  return true;
}

StreamResult UsbCable::Get(uint8_t& byte, StreamWaiter& waiter) {
  // Bytes already in kept_ are given out without touching the device, even after a later transfer
  // has failed.
  if (kept_.empty() && !writing_.empty()) {
    // A write that failed would leave the calculator with nothing to answer.
    const StreamResult written = SettleWrites(writing_.size(), &waiter);
    if (written != StreamResult::kDone) return written;
  }
  while (kept_.empty()) {
    // The buffer holds a whole packet, since the device may send that much at once and a smaller
    // one would overflow.
    std::vector<uint8_t> packet(packetSize_);
    int actual = 0;
    const StreamResult result = RunTransfer(kUsbCableIn, packet.data(), packetSize_, actual, waiter);
    // A packet that came as the transfer was cancelled is kept all the same.
    kept_.insert(kept_.end(), packet.begin(), packet.begin() + actual);
    if (result != StreamResult::kDone) return result;
    // A zero-length packet (sent after a full one) carries nothing: go on.
  }
  byte = kept_.front();
  kept_.pop_front();
  return StreamResult::kDone;
}

StreamResult UsbCable::Put(const uint8_t* bytes, size_t count, StreamWaiter& waiter) {
  if (count == 0) return StreamResult::kDone;
  if (handle_ == nullptr || gone_ || needsDeviceReset_) return StreamResult::kFailed;
  // Finished writes are let go in batches: looking after each one would
  // cost a system call per byte.
  if (writing_.size() >= kMaxWrites) {
    // Waits until at most 255 are left, which makes room for the one about to be added.
    const StreamResult room = SettleWrites(kMaxWrites - 1, &waiter);
    if (room != StreamResult::kDone) return room;
  }
  auto out = std::make_unique<Outgoing>();
  if (out->transfer == nullptr) return CallFailed(LIBUSB_ERROR_NO_MEM);
  out->bytes.assign(bytes, bytes + count);
  // Data and flag live in the heap-allocated Outgoing, so their addresses hold when the unique_ptr
  // moves into writing_. The timeout of 0 means none: a slow calculator may take as long as it
  // likes.
  libusb_fill_bulk_transfer(out->transfer, handle_, kUsbCableOut, out->bytes.data(),
                            static_cast<int>(count), TransferDone, &out->finished, 0);
  const int submitted = libusb_submit_transfer(out->transfer);
  if (submitted != 0) return CallFailed(submitted);
  writing_.push_back(std::move(out));
  return StreamResult::kDone;
}

// Waits until at most keep writes are left. With a waiter, libusb is polled without blocking and
// the waiter sleeps between rounds and can abort. Without one, as in Reset, libusb itself blocks
// up to 10 ms a round, about half a second in all, and what is left is cancelled and still counts
// as done.
StreamResult UsbCable::SettleWrites(size_t keep, StreamWaiter* waiter) {
  timeval now{0, 0};
  timeval tick{0, 10000};
  for (int ticks = 0;; ++ticks) {
    libusb_handle_events_timeout_completed(context_, waiter != nullptr ? &now : &tick, nullptr);
    // Writes to one endpoint finish in the order they were submitted, so looking at the front is
    // enough.
    while (!writing_.empty() && writing_.front()->finished) {
      const int status = writing_.front()->transfer->status;
      writing_.pop_front();
      if (status != LIBUSB_TRANSFER_COMPLETED) {
        // The writes behind a failed one are cancelled too, or the calculator would get a stream
        // with a hole in it.
        CancelWrites();
        return TransferFailed(status);
      }
    }
    if (writing_.size() <= keep) return StreamResult::kDone;
    if (waiter == nullptr && ticks < kResetTicks) continue;  // a cable reset
    if (waiter == nullptr) {
      CancelWrites();
      return StreamResult::kDone;
    }
    if (waiter->StopAsked()) {
      CancelWrites();
      return StreamResult::kAborted;
    }
    waiter->Sleep(PollTargets());
  }
}

void UsbCable::CancelWrites() {
  // All are cancelled before the first is waited for, so they end together. Cancelling one that
  // has already finished does no harm.
  for (auto& out : writing_) libusb_cancel_transfer(out->transfer);
  for (auto& out : writing_) {
    while (!out->finished) {
      timeval tick{0, 10000};
      // Handling events is what runs TransferDone; without it finished would never change and this
      // loop would not end.
      libusb_handle_events_timeout_completed(context_, &tick, &out->finished);
    }
  }
  writing_.clear();
}

StreamResult UsbCable::RunTransfer(uint8_t endpoint, uint8_t* buffer, int length, int& actual,
                                   StreamWaiter& waiter) {
  actual = 0;
  if (handle_ == nullptr || gone_ || needsDeviceReset_) return StreamResult::kFailed;
  libusb_transfer* transfer = libusb_alloc_transfer(0);
  if (transfer == nullptr) return CallFailed(LIBUSB_ERROR_NO_MEM);
  // The flag is on this stack and the buffer is the caller's, so after submitting, the function
  // may not return before the transfer has finished.
  int finished = 0;
  libusb_fill_bulk_transfer(transfer, handle_, endpoint, buffer, length, TransferDone, &finished, 0);
  const int submitted = libusb_submit_transfer(transfer);
  if (submitted != 0) {
    libusb_free_transfer(transfer);
    return CallFailed(submitted);
  }
  timeval now{0, 0};
  bool aborted = false;
  for (;;) {
    // A zero timeout only handles what is ready; the actual waiting is left to the waiter, which
    // sees StopAsked between sleeps.
    libusb_handle_events_timeout_completed(context_, &now, &finished);
    if (finished) break;
    if (waiter.StopAsked()) {
      CancelAndFinish(transfer, finished);
      aborted = true;
      break;
    }
    waiter.Sleep(PollTargets());
  }
  const int status = transfer->status;
  // Set for aborted and failed transfers as well, because Get keeps the bytes that arrived before
  // the end.
  actual = transfer->actual_length;
  libusb_free_transfer(transfer);
  // An abort wins over the transfer's status, so a cancelled transfer does not mark the cable as
  // failed.
  if (aborted) return StreamResult::kAborted;
  return status == LIBUSB_TRANSFER_COMPLETED ? StreamResult::kDone : TransferFailed(status);
}

// The transfer may not be freed while the kernel holds it: cancel, then
// let libusb hand it back (the kernel answers a cancel at once).
void UsbCable::CancelAndFinish(libusb_transfer* transfer, int& finished) {
  libusb_cancel_transfer(transfer);
  while (!finished) {
    timeval tick{0, 10000};
    libusb_handle_events_timeout_completed(context_, &tick, &finished);
  }
}

std::vector<PollTarget> UsbCable::PollTargets() const {
  std::vector<PollTarget> targets;
  if (context_ == nullptr) return targets;
  const libusb_pollfd** fds = libusb_get_pollfds(context_);
  for (const libusb_pollfd** fd = fds; fd != nullptr && *fd != nullptr; ++fd) {
    // A transfer finishing wakes one of them: nothing to spin for.
    targets.push_back(PollTarget{(*fd)->fd, (*fd)->events, false, true, true});
  }
  libusb_free_pollfds(fds);
  return targets;
}

StreamResult UsbCable::TransferFailed(int status) {
  // Transfer statuses and libusb error codes are separate sets of numbers, so a status is
  // translated before CallFailed: a stall becomes a pipe error, and what is left becomes an I/O
  // error. A cancelled transfer is no fault and sets no flag.
  if (status == LIBUSB_TRANSFER_NO_DEVICE) return CallFailed(LIBUSB_ERROR_NO_DEVICE);
  if (status == LIBUSB_TRANSFER_CANCELLED) return StreamResult::kAborted;
  return CallFailed(status == LIBUSB_TRANSFER_STALL ? LIBUSB_ERROR_PIPE : LIBUSB_ERROR_IO);
}

// Sorts failures by the cure Reset will need: a device that went away is looked for again on the
// bus, any other error leads to a device reset. It returns kFailed so that callers can pass it
// straight on.
StreamResult UsbCable::CallFailed(int error) {
  if (error == LIBUSB_ERROR_NO_DEVICE) {
    gone_ = true;
    problem_ = UsbCableProblem(error);
  } else {
    needsDeviceReset_ = true;
    problem_ = {UsbId(), kCableName + ": transfer failed (" + libusb_strerror(error) + ")",
                "any key stops; the cable is reset before the next transfer"};
  }
  return StreamResult::kFailed;
}

}  // namespace platform

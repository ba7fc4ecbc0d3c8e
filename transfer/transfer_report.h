// What a transfer tells whoever runs it, as it goes: the full screen draws
// it (screens/), a command line writes lines, a test records it. Nothing
// here knows a screen; every call has a default that ignores it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace transfer {

// How a transfer ended.
enum class TransferEnd {
  kDone,     // everything asked for went, or the calculator ended it
  kStopped,  // the link's token was raised (a key, a signal, a wait limit)
  kRefused,  // the calculator refused what was offered
  kFailed,   // an answer out of turn, or a file that could not be used
};

class TransferReport {
 public:
  virtual ~TransferReport() = default;
  // How many variables the transfer will offer (a send, once its file is
  // checked).
  virtual void Counted(size_t /*variables*/) {}
  // The link waits for the calculator on `portLabel` ("COM1 (/dev/ttyUSB0)").
  virtual void Waiting(std::string_view /*portLabel*/) {}
  // A variable (or block, or screen) has started: its name as it is shown
  // or written, and its size as announced.
  virtual void Started(std::string_view /*name*/, uint64_t /*bytes*/) {}
  // Bytes of it so far ("Receiving", "Sending"); `blocks` where a transfer
  // counts blocks (a backup), else 0.
  virtual void Progress(std::string_view /*verb*/, std::string_view /*name*/, uint64_t /*done*/,
                        uint64_t /*total*/, uint64_t /*blocks*/ = 0) {}
  // Its data is in; whether its checksums held (the bytes are kept either way).
  virtual void Arrived(bool /*checksumsHold*/) {}
  // A file was written, complete, under `name`.
  virtual void Written(std::string_view /*name*/) {}
  // The calculator acknowledged `name`, `bytes` long: it is there.
  virtual void Sent(std::string_view /*name*/, uint64_t /*bytes*/) {}
  // Something the user should read (a header warning, a packet that does
  // not fit a grouped file).
  virtual void Warning(std::string_view /*text*/) {}
  // The calculator refused `name` with `reason` (see tilink::RefusalReasonText).
  virtual void Refused(std::string_view /*name*/, uint8_t /*reason*/) {}
  // A file is damaged and is not sent, or what came is damaged and is not
  // kept (a backup's block): which, and why.
  virtual void Damaged(std::string_view /*file*/, std::string_view /*fault*/) {}
  // The transfer is over.
  virtual void Ended(TransferEnd /*end*/) {}
};

}  // namespace transfer

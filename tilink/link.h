// The link to one calculator: the cable the port settings choose, the model
// at the other end, the packet trace, the wait limit and the cancel token.
// Every link operation and every transfer works on the Link it is given;
// nothing of it is kept anywhere else.
//
// Nothing times out unless a wait limit is set; whatever may stop a
// transfer is a source of the cancel token (a waiting key on the full
// screen, which stays in the keyboard buffer; SIGINT and SIGTERM on a
// command line). A stop releases the two-wire lines. The parallel cable's
// inputs are status bits 4 and 5 (platform::kParallelInputShift). With a
// port number that means no cable no device is touched: Reset does nothing
// and the other operations return at the first stop. Every byte that
// crosses goes to the packet trace.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/cancel_token.h"
#include "ti92/models.h"
#include "tilink/cable.h"
#include "tilink/packet_trace.h"

namespace tilink {

// The calculator model at the other end of the cable: one of the TI-92's
// family (ti92/models.h).
using Calculator = ti92::Model;

// The machine identifiers of a model's packets.
struct MachineIds {
  uint8_t toCalculator;    // the PC's RDY and KEY packets
  uint8_t fromCalculator;  // the TI-92's packets, and the PC's others (the newer models: the PC's id)
};
MachineIds MachineIdsOf(Calculator calculator);

struct PortSettings {
  uint8_t number = 0;  // the rows of the cable table: 1-4 two-wire COM1-4, 5 parallel, 6-9 Graph Link COM1-4, 10 USB
  std::string device;  // a device path the port number's kind uses instead of its own (empty: none)
  bool graphLink = false;  // as quill.cfg keeps it; each reset sets it from the port number
  // The number last named to the user as meaning no cable, so that it is
  // named once; -1 after one that means a cable.
  int noCableSaidFor = -1;
};

class Link {
 public:
  Link();
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  PortSettings port;
  Calculator calculator = Calculator::kTi92;
  // What the user chose for the transfers the PC starts (quill.cfg,
  // --model): a model, or Automatic, which probes for it each time.
  ti92::ModelChoice choice{ti92::Model::kTi92};
  // What the last probe of this run found (none: none did, or none ran).
  std::optional<Calculator> probed;
  MachineIds ids() const { return MachineIdsOf(calculator); }

  PacketTrace& trace() { return trace_; }
  platform::CancelToken& cancel() { return cancel_; }
  // The token raised: the operation that raised it, and every later one,
  // stops early until ClearStop.
  bool stopped() const { return cancel_.raised(); }
  void ClearStop() { cancel_.Clear(); }
  // How long one wait for the calculator may last (zero: for ever).
  void SetTimeout(std::chrono::milliseconds timeout) { cancel_.SetWaitLimit(timeout); }

  // Where a USB cable comes from (null: the real one). A cable this link's
  // USB driver opened before is let go at once.
  void SetUsbOpener(StreamOpener open);

  // The driver for port.number; chosen by Reset, and again whenever the
  // port number has changed since.
  CableDriver& cable();
  // The driver of `kind` made so far, or nullptr.
  CableDriver* DriverOf(CableKind kind) const;

  // Flushes the trace, chooses the driver for the port and resets it.
  void Reset();
  void SetLines(uint8_t state);
  uint8_t ReadLines();
  uint8_t GetByte();
  void PutByte(uint8_t byte);
  void PutBlock(uint16_t count, const uint8_t* bytes);
  void GetBlock(uint16_t count, uint16_t offset, uint8_t* buffer);

 private:
  CableDriver& Choose(CablePort chosen);

  platform::CancelToken cancel_;
  StreamOpener usbOpener_;
  // One per row of the cable table, made at its first use; nullptr's is
  // the driver of no cable.
  std::map<const CableRow*, std::unique_ptr<CableDriver>> drivers_;
  CableDriver* current_ = nullptr;
  uint8_t chosenFor_ = 0;
  PacketTrace trace_;
};

}  // namespace tilink

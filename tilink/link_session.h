// What the link layer keeps for the run besides LinkConfig and
// AbortRequested: the cable driver of each kind (made at its first use, kept
// so a cable's own state lasts from one transfer to the next) and the
// packet trace. The program's start makes one; a test that uses the link
// makes its own (see CurrentScope), so it starts with no drivers and an
// empty trace. The link's functions use the current one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/current_scope.h"
#include "tilink/cable.h"
#include "tilink/packet_trace.h"

namespace tilink {

class LinkSession : public platform::CurrentScope<LinkSession> {
 public:
  // The driver for LinkConfig.portNumber; chosen by LinkReset, and again
  // whenever the port number has changed since.
  CableDriver& cable();
  // Chooses the driver for the configured port and resets it.
  void Reset();
  PacketTrace& trace() { return trace_; }
  // The driver of `kind` made so far in this session, or nullptr.
  CableDriver* DriverOf(CableKind kind) const;

 private:
  CableDriver& Choose(CablePort port);

  // One per row of the cable table, made at its first use; nullptr's is
  // the driver of no cable.
  std::map<const CableRow*, std::unique_ptr<CableDriver>> drivers_;
  CableDriver* current_ = nullptr;
  uint8_t chosenFor_ = 0;
  PacketTrace trace_;
};

}  // namespace tilink

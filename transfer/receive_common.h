// What the two receives share: their window, taking packets whole from the
// link, and reading the calculator's VAR packet.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tilink/link.h"

namespace transfer {

// The yellow "RECEIVING" box; afterwards the console window is the list
// area inside it, where each received name goes on a line of its own.
void DrawReceivingWindow();

// Called with the bytes received so far.
using ByteCounter = std::function<void(size_t)>;

// Receives `count` bytes (any number, in pieces the link takes) into
// `bytes` from `offset` on, growing it as needed; false when a key stopped it.
bool ReceiveBytes(tilink::Link& link, std::vector<uint8_t>& bytes, size_t offset, size_t count,
                  const ByteCounter& counter = {});

// The status row of a receive: waiting for the calculator, the bytes of
// each variable as they come, and the list of what arrived at the end.
class ReceiveReport {
 public:
  explicit ReceiveReport(const tilink::Link& link);  // says what the link waits for
  ByteCounter Counter(const std::string& name, size_t total) const;
  void Received(std::string name) { names_.push_back(std::move(name)); }
  // The final line; `into` names the one file all the variables went to.
  void Finish(const std::string& into = "") const;

 private:
  const tilink::Link& link_;
  std::vector<std::string> names_;
};

// A packet header's 16-bit length (bytes 2 and 3).
uint16_t HeaderLength(std::span<const uint8_t> header);

// The fields of a VAR packet's data as received. Fields the packet is too
// short to hold are zero, and the name holds only bytes that arrived.
struct VarAnnouncement {
  uint32_t variableSize = 0;
  uint8_t type = 0;
  std::string fullName;
};
VarAnnouncement ParseVarData(std::span<const uint8_t> data);

// Whether a packet's data, followed by its 2-byte checksum as received,
// adds up to that checksum.
bool ChecksumHolds(std::span<const uint8_t> dataAndChecksum);

// A received variable's line in the list area: its name first, then, once
// its packets are in, the mark of a wrong checksum and the line end. The
// name is the calculator's (its bytes as code page 437 glyphs), or the file
// it goes to (UTF-8, shown as its characters).
void ListName(std::string_view name);
void ListFileName(std::string_view fileName);
void EndListedName(bool checksumsHold);

}  // namespace transfer

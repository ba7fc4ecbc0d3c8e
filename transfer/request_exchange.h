// The packet steps of the conversations the PC starts: a packet sent whole
// with the machine id of the link's model, and the next packet read whole,
// checksum and all; and the parts one request shares with another.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tilink/link.h"
#include "transfer/calculator_requests.h"
#include "transfer/transfer_report.h"

namespace transfer {

struct Answer {
  uint8_t machineId = 0;  // whose packet it is
  uint8_t command = 0;
  uint16_t length = 0;
  std::vector<uint8_t> data;
  uint16_t checksum = 0;  // as it arrived
  bool checksumOk = true;
};

// False when the link stopped.
[[nodiscard]] bool Send(tilink::Link& link, uint8_t command, std::span<const uint8_t> data = {});
[[nodiscard]] bool Read(tilink::Link& link, Answer& answer);
// Reads the next packet and insists on its command.
[[nodiscard]] bool Expect(tilink::Link& link, uint8_t command, Answer& answer);
[[nodiscard]] bool Expect(tilink::Link& link, uint8_t command);

// A request's or VAR's data: size, type, name length, name.
std::vector<uint8_t> SizeTypeName(uint32_t size, uint8_t type, const std::string& name);

// A request's report begins with the wait on the link's port, and ends with
// `whole` when its steps went through (`ok`), else stopped or failed as the
// link says. Gives back `ok`.
void BeginRequest(tilink::Link& link, TransferReport& report);
bool EndRequest(tilink::Link& link, TransferReport& report, bool ok, TransferEnd whole = TransferEnd::kDone);

// The steps of GetVariable between its beginning and end: started once the
// VAR announced the size, arrived with the DATA's checksum.
[[nodiscard]] bool FetchVariable(tilink::Link& link, uint8_t type, const std::string& fullName, FetchedVariable& fetched,
                                 TransferReport& report);
// The newer models' list in two steps, the folders, then the variables of
// each (after its folder's entry), as the TI-92's list comes; Flash
// applications among them. Counted in entries, then arrived.
[[nodiscard]] bool ReadFolderLists(tilink::Link& link, std::vector<CalculatorEntry>& entries, TransferReport& report);

}  // namespace transfer

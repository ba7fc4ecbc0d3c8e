// The packet steps of the conversations the PC starts: a packet sent whole
// with the machine id of the link's model, and the next packet read whole,
// checksum and all.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tilink/link.h"

namespace transfer {

struct Answer {
  uint8_t command = 0;
  uint16_t length = 0;
  std::vector<uint8_t> data;
  uint16_t checksum = 0;  // as it arrived
  bool checksumOk = true;
};

// False when the link stopped.
bool Send(tilink::Link& link, uint8_t command, std::span<const uint8_t> data = {});
bool Read(tilink::Link& link, Answer& answer);
// Reads the next packet and insists on its command.
bool Expect(tilink::Link& link, uint8_t command, Answer& answer);
bool Expect(tilink::Link& link, uint8_t command);

// A request's or VAR's data: size, type, name length, name.
std::vector<uint8_t> SizeTypeName(uint32_t size, uint8_t type, const std::string& name);

}  // namespace transfer

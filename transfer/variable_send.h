// The packet sequence of the variable, group and '@' sends, around the data
// bytes that the caller streams from its file. The stop is never
// tested: after a stop every step still runs, as the link operations
// allow, and a reply that never came reads as neither answer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "tilink/link.h"

namespace transfer {

// Sends a VAR packet and reads the calculator's acknowledgement and its
// answer. On a refusal its reason and checksum are taken off the cable and
// acknowledged, and the reason is given; otherwise nothing.
[[nodiscard]] std::optional<uint8_t> OfferVariable(tilink::Link& link, std::span<const uint8_t> var);

// OfferVariable with the VAR packet of folder\name; once accepted, ACK and
// the DATA header announcing variableSize + 4 bytes follow.
[[nodiscard]] std::optional<uint8_t> AnnounceVariable(tilink::Link& link, std::string_view folder, std::string_view name,
                                        uint8_t type, uint16_t variableSize);

// EOT and its acknowledgement.
void EndTransfer(tilink::Link& link);

// Reads one reply header and drops it.
void DiscardHeader(tilink::Link& link);

}  // namespace transfer

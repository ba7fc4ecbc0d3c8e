// The packet sequence of the variable and group sends, around the data bytes
// that the caller streams from its file. The abort flag is never tested:
// after a key press every step still runs, as the link operations allow.
#pragma once

#include <cstdint>
#include <string_view>

namespace transfer {

// VAR, the calculator's acknowledgement and clear-to-send (8 bytes, not
// examined), ACK, and the DATA header announcing variableSize + 4 bytes.
void AnnounceVariable(std::string_view folder, std::string_view name, uint8_t type,
                      uint16_t variableSize);

// After the data: the acknowledgement (4 bytes), EOT and its acknowledgement.
void EndVariable();

// Receives and drops `count` bytes of a reply.
void DiscardReply(int count);

}  // namespace transfer

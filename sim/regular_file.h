// How the virtual calculator reads the files of its directory: only a
// regular file, opened without waiting (a FIFO or a device there is passed
// over at once instead of hanging it), and only up to a size that its kind
// of file can have.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// The whole file; nothing when it is missing, no regular file, unreadable
// or larger than `limit` bytes.
std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, size_t limit);

}  // namespace sim

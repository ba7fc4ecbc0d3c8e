#include "sim/regular_file.h"

#include "platform/byte_file.h"
#include "platform/program_exit.h"

namespace sim {

std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, size_t limit) {
  platform::ByteFile file;
  if (file.TryOpenForReading(path)) return std::nullopt;
  try {
    const uint64_t size = file.Size();
    if (size > limit) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (file.ReadSome(bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
    return bytes;
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

}  // namespace sim

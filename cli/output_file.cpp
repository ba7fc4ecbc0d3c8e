/*
 * Writes a whole file in one create, write and close, and counts a name as free only when its
 * status is not_found, so a status that cannot be read means taken.
 */
#include "cli/output_file.h"

#include <filesystem>

#include "platform/byte_file.h"

namespace cli {

void WriteWholeFile(const std::string& name, std::span<const uint8_t> bytes) {
  platform::ByteFile file;
  file.Create(name);
  file.Write(bytes.data(), bytes.size());
  file.Close();
}

bool NameTaken(const std::string& name) {
  std::error_code error;
  return std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found;
}

}  // namespace cli

// The files a command writes: each whole, beside any old one of its name,
// which it replaces only once complete (platform::ByteFile).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace cli {

void WriteWholeFile(const std::string& name, std::span<const uint8_t> bytes);

// Whether anything stands under the name, a dangling link too.
bool NameTaken(const std::string& name);

}  // namespace cli

// Checks a file against its own header and length before anything of it is
// sent, so that a damaged file is reported instead of ending the program
// halfway through a transfer. A file that passes is sent as it is, header
// warnings and all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_file.h"
#include "ti92/flash_file.h"

namespace transfer {

struct FileCheck {
  std::string fault;     // what is wrong, naming the file; empty when it can be sent
  size_t variables = 0;  // how many variables the send will offer
};

// Each takes the whole file and the name to say it by.
FileCheck CheckVariableFile(std::span<const uint8_t> bytes, std::string_view fileName);
FileCheck CheckGroupFile(std::span<const uint8_t> bytes, std::string_view fileName);
FileCheck CheckGroupedFile(std::span<const uint8_t> bytes, std::string_view fileName);
FileCheck CheckAtVariableFile(std::span<const uint8_t> bytes, std::string_view fileName);

// The most bytes a file of a kind can hold, looked at before a byte of a
// file is read, so that no file is too big to pick.
struct FileLimit {
  uint64_t most;
  const char* kind;  // as the refusal names it
};
// Header, the 4 bytes before the variable, a variable of at most 65,538
// bytes (its size word, 65,535 bytes, its tag), the checksum.
inline constexpr FileLimit kVariableFileLimit{65'626, "a TI-92 variable file"};
inline constexpr FileLimit kGroupFileLimit{65'535, "a TI-92 group file"};  // its offsets are 16-bit
// Our own formats have no bound of their own: what a TI-92's memory can
// send, with room to spare.
inline constexpr FileLimit kGroupedFileLimit{4u << 20, "a grouped file"};
inline constexpr FileLimit kAtVariableFileLimit{4u << 20, "a '@' variable file"};
// The 82-byte header, at most 1 MiB of memory (what a backup receive
// takes), the checksum.
inline constexpr FileLimit kBackupFileLimit{(1u << 20) + 84, "a TI-92 backup file"};
// The largest Flash application, its header and a second one's, and room.
inline constexpr FileLimit kFlashFileLimit{ti92::kFlashLargest + 2 * ti92::kFlashHeaderSize + 65536, "a Flash file"};
// Four UTF-8 bytes for each of the 65,524 a TEXT variable holds.
inline constexpr FileLimit kPcTextFileLimit{262'096, "a PC text for a TEXT variable"};

// "n.92P holds 1,099,511,627,776 bytes; a TI-92 variable file holds at most
// 65,626", or "" when the size is within the limit.
std::string SizeFault(std::string_view fileName, uint64_t size, FileLimit limit);

// The whole open file; afterwards it stands at its start again.
std::vector<uint8_t> ReadWholeFile(platform::ByteFile& file);

}  // namespace transfer

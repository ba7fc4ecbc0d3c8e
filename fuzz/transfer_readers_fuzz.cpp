// Any bytes as a variable file header, a group file table and a VAR packet
// from the calculator: the readers may stop with a short read, never read or
// write out of bounds, and never make a file name that leaves the directory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/program_exit.h"
#include "transfer/group_file.h"
#include "transfer/receive_common.h"
#include "transfer/received_name.h"
#include "transfer/variable_file.h"

namespace {

template <typename Read>
void Guarded(Read read) {
  try {
    read();
  } catch (const platform::RuntimeError&) {
    // a file that ends too early: the program's runtime error
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  auto ignore = [](std::string_view) {};
  Guarded([&] {
    transfer::MemorySource source(bytes);
    transfer::ReadVariableFileHeader(source, ignore);
  });
  Guarded([&] {
    transfer::MemorySource source(bytes);
    transfer::ReadGroupFileHeader(source, ignore);
  });
  transfer::VarAnnouncement var = transfer::ParseVarData(bytes);
  transfer::ReceivedName names = transfer::MakeVariableFileName(var.fullName, var.type);
  if (names.fileName.empty() || names.fileName.size() > 255 ||
      names.fileName.find('/') != std::string::npos || names.fileName == "." ||
      names.fileName == "..") {
    std::abort();
  }
  return 0;
}

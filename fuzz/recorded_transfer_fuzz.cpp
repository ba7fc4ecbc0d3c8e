// Any bytes as a grouped file, read as Convert "*.92_ : grouped file to
// variable files" reads it once the file passes its check: unless a
// variable announces more than a variable holds (then nothing is written),
// the header of every file it would write gives the announced size whole,
// never wrapped.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fuzz_harness.h"
#include "transfer/file_check.h"
#include "transfer/received_name.h"
#include "transfer/recorded_transfer.h"
#include "transfer/variable_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  if (!transfer::CheckGroupedFile(file, "in.92_").fault.empty()) return 0;
  const transfer::RecordedTransfer recorded = transfer::ReadRecordedTransfer(file);
  if (recorded.oversized) {
    if (recorded.oversized->variableSize <= transfer::kVariableSizeMax) __builtin_trap();
    return 0;
  }
  for (const transfer::RecordedVariable& v : recorded.variables) {
    const transfer::ReceivedName names = transfer::MakeVariableFileName(v.var.fullName, v.var.type);
    const std::vector<uint8_t> image =
        transfer::ReceivedVariableFileImage(names, v.var.type, v.var.variableSize, v.data);
    fuzzing::Guarded([&] {
      const transfer::VariableFileContents read = transfer::ReadVariableFileImage(image, [](std::string_view) {});
      if (read.header.fileSize != v.var.variableSize + transfer::kFileSizeOverhead) __builtin_trap();
    });
  }
  return 0;
}

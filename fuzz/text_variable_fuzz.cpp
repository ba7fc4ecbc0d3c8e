// Any bytes as a TEXT variable file, converted as Convert "*.92T : TEXT
// variable to PC text" does once the file passes its check: the PC text
// is always valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fuzz_harness.h"
#include "platform/utf8.h"
#include "text/text_variable.h"
#include "transfer/file_check.h"
#include "transfer/variable_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  if (!transfer::CheckVariableFile(file, "in.92t").fault.empty()) return 0;
  fuzzing::Guarded([&] {
    const transfer::VariableFileContents var = transfer::ReadVariableFileImage(file, [](std::string_view) {});
    const std::span<const uint8_t> block(var.block);
    const std::span<const uint8_t> contents = block.size() >= 6 ? block.subspan(4, block.size() - 6) : block.first(0);
    if (!platform::IsValidUtf8(text::PcTextOfTextVariable(contents))) __builtin_trap();
  });
  return 0;
}

// Any bytes as a TI-92 group file: its entry table read from memory, then
// every variable it lists sent to a calculator that takes what it gets. The
// last byte of the input chooses the cable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_harness.h"
#include "transfer/group_file.h"
#include "transfer/send_group_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  std::vector<uint8_t> file(data, data + size);
  fuzzing::Guarded([&] {
    transfer::MemorySource source(file);
    transfer::GroupTable table = transfer::ReadGroupFileHeader(source, [](std::string_view) {});
    size_t variables = 0;
    for (const auto& entry : table.entries) variables += entry.isFolder() ? 0 : 1;
    if (variables != table.variableCount) __builtin_trap();
  });
  fuzzing::SendFromFile(fuzzing::CableOf(size ? data[size - 1] : 2), file, "in.92g",
                        transfer::SendGroupFile);
  sandbox.EndInput();
  return 0;
}

// Any bytes as a TI-92 group file: its entry table read from memory, its
// variables taken out and put in a group again (which must read back the
// same, warning-free), then every variable it lists sent to a calculator
// that takes what it gets. The last byte of the input chooses the cable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screens/sends.h"
#include "fuzz_harness.h"
#include "transfer/group_file.h"
#include "transfer/group_members.h"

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
  fuzzing::Guarded([&] {
    const auto members = transfer::ReadGroupMembers(file, [](std::string_view) {});
    const auto rebuilt = transfer::BuildGroupFile(members);
    if (!rebuilt) return;
    bool warned = false;
    const auto again = transfer::ReadGroupMembers(*rebuilt, [&](std::string_view) { warned = true; });
    if (warned || again.size() != members.size()) __builtin_trap();
    // Members come back grouped by folder, so compare what they hold in all.
    size_t bytes = 0, bytesAgain = 0;
    for (size_t k = 0; k < members.size(); ++k) {
      bytes += members[k].block.size();
      bytesAgain += again[k].block.size();
    }
    if (bytes != bytesAgain) __builtin_trap();
  });
  fuzzing::SendFromFile(fuzzing::CableOf(size ? data[size - 1] : 2), file, "in.92g",
                        screens::SendGroupFile);
  sandbox.EndInput();
  return 0;
}

// Any bytes as a group file, read as Convert "*.92G : group to variable
// files" reads it once the file passes its check; the members read, built
// into a group file again, read back as the same members.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "fuzz_harness.h"
#include "transfer/file_check.h"
#include "transfer/group_members.h"

namespace {

bool SameMembers(const std::vector<transfer::GroupMember>& a, const std::vector<transfer::GroupMember>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].block != b[i].block) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  if (!transfer::CheckGroupFile(file, "in.92g").fault.empty()) return 0;
  fuzzing::Guarded([&] {
    const auto ignore = [](std::string_view) {};
    const std::vector<transfer::GroupMember> members = transfer::ReadGroupMembers(file, ignore);
    const std::optional<std::vector<uint8_t>> built = transfer::BuildGroupFile(members);
    if (built && !SameMembers(transfer::ReadGroupMembers(*built, ignore), members)) __builtin_trap();
  });
  return 0;
}

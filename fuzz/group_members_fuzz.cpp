// Any bytes as a group file, read as Convert "*.92G : group to variable
// files" reads it once the file passes its check; the members read, built
// into a group file again, read back as the same members, each folder's
// together.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

// The order the builder gives: each folder's members together, the folders
// in the order they first appear, a member with no folder in main.
std::string FolderOf(const transfer::GroupMember& m) { return m.folder.empty() ? "main" : m.folder; }

std::vector<transfer::GroupMember> ByFolder(const std::vector<transfer::GroupMember>& members) {
  std::vector<std::string> folders;
  for (const auto& m : members) {
    if (std::find(folders.begin(), folders.end(), FolderOf(m)) == folders.end()) folders.push_back(FolderOf(m));
  }
  std::vector<transfer::GroupMember> grouped;
  for (const std::string& folder : folders) {
    for (const auto& m : members) {
      if (FolderOf(m) == folder) grouped.push_back(m);
    }
  }
  return grouped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  if (!transfer::CheckGroupFile(file, "in.92g").fault.empty()) return 0;
  fuzzing::Guarded([&] {
    const auto ignore = [](std::string_view) {};
    const std::vector<transfer::GroupMember> members = transfer::ReadGroupMembers(file, ignore);
    const std::optional<std::vector<uint8_t>> built = transfer::BuildGroupFile(members);
    if (built && !SameMembers(transfer::ReadGroupMembers(*built, ignore), ByFolder(members))) __builtin_trap();
  });
  return 0;
}

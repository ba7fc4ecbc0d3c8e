#include "transfer/variable_file_retarget.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "transfer/group_file.h"

namespace transfer {

namespace {
constexpr size_t kSignatureSize = 8;
}  // namespace

std::string MissingTypeWarning(ti92::Model to, std::string_view name, uint8_t type) {
  if (ti92::TypeExistsOn(to, type)) return "";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", type);
  return std::string(name) + ": the " + ti92::FactsOf(to).name + " has no variables of type " + hex;
}

std::vector<uint8_t> RetargetFile(std::span<const uint8_t> file, ti92::Model to, const WarningSink& warn) {
  MemorySource source(file);
  const GroupTable table = ReadGroupFileHeader(source, [](std::string_view) {});
  for (const GroupEntry& entry : table.entries) {
    if (entry.isFolder()) continue;
    const std::string warning = MissingTypeWarning(to, entry.name, entry.type);
    if (!warning.empty()) warn(warning);
  }
  std::vector<uint8_t> out(file.begin(), file.end());
  std::memcpy(out.data(), ti92::FactsOf(to).signature, kSignatureSize);
  return out;
}

}  // namespace transfer

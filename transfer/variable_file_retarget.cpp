#include "transfer/variable_file_retarget.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ti92/charset.h"
#include "transfer/group_file.h"

namespace transfer {

namespace {

constexpr size_t kSignatureSize = 8;

void WarnEach(ti92::Model to, const GroupTable& table, const WarningSink& warn) {
  for (const GroupEntry& entry : table.entries) {
    if (entry.isFolder()) continue;
    const std::string warning = MissingTypeWarning(to, entry.name, entry.type);
    if (!warning.empty()) warn(warning);
  }
}

}  // namespace

std::string MissingTypeWarning(ti92::Model to, std::string_view name, uint8_t type) {
  if (ti92::TypeExistsOn(to, type)) return "";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", type);
  return ti92::ToUtf8(name) + ": the " + ti92::FactsOf(to).name + " has no variables of type " + hex;
}

void WarnOfMissingTypes(ti92::Model to, const VariableFileHeader& header, const WarningSink& warn) {
  if (!header.model || *header.model == to) return;
  const std::string warning = MissingTypeWarning(to, header.name, header.type);
  if (!warning.empty()) warn(warning);
}

void WarnOfMissingTypes(ti92::Model to, const GroupTable& table, const WarningSink& warn) {
  if (table.model && *table.model != to) WarnEach(to, table, warn);
}

std::vector<uint8_t> RetargetFile(std::span<const uint8_t> file, ti92::Model to, const WarningSink& warn) {
  MemorySource source(file);
  WarnEach(to, ReadGroupFileHeader(source, [](std::string_view) {}), warn);
  std::vector<uint8_t> out(file.begin(), file.end());
  std::memcpy(out.data(), ti92::FactsOf(to).signature, kSignatureSize);
  return out;
}

}  // namespace transfer

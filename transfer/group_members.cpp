#include "transfer/group_members.h"

#include <algorithm>
#include <string_view>

#include "ti92/little_endian.h"
#include "transfer/group_file.h"
#include "transfer/variable_file.h"

namespace transfer {

namespace {

constexpr size_t kPrologue = 58;  // signature, version, default folder, comment
constexpr size_t kEntrySize = 16;
constexpr size_t kTableAt = 60;
constexpr size_t kLargest = 0xFFFF;
constexpr std::string_view kDefaultFolder = "main";

void PutEntry(std::vector<uint8_t>& out, uint32_t offset, std::string_view name, uint8_t type, uint16_t extra) {
  ti92::AppendLittleEndian(out, offset, 4);
  for (size_t k = 0; k < kNameField; ++k) out.push_back(k < name.size() ? static_cast<uint8_t>(name[k]) : 0);
  out.push_back(type);
  out.push_back(0);
  ti92::AppendLittleEndian(out, extra, 2);
}

std::string_view FolderOf(const GroupMember& m) { return m.folder.empty() ? kDefaultFolder : m.folder; }

// Members by folder: each folder once, in the order it first appears.
std::vector<std::vector<const GroupMember*>> ByFolder(const std::vector<GroupMember>& members) {
  std::vector<std::vector<const GroupMember*>> folders;
  for (const GroupMember& m : members) {
    auto same = [&](const auto& f) { return FolderOf(*f.front()) == FolderOf(m); };
    auto it = std::find_if(folders.begin(), folders.end(), same);
    if (it == folders.end()) {
      folders.push_back({&m});
    } else {
      it->push_back(&m);
    }
  }
  return folders;
}

}  // namespace

std::vector<GroupMember> ReadGroupMembers(std::span<const uint8_t> file, const WarningSink& warn) {
  MemorySource source(file);
  const GroupTable table = ReadGroupFileHeader(source, warn);
  std::vector<GroupMember> members;
  std::string folder;
  for (const GroupEntry& entry : table.entries) {
    if (entry.isFolder()) {
      folder = entry.name;
      continue;
    }
    GroupMember member{folder, entry.name, entry.type, {}};
    member.block.resize(entry.blockLength);
    for (uint8_t& byte : member.block) byte = source.ReadByte();
    members.push_back(std::move(member));
  }
  return members;
}

std::optional<std::vector<uint8_t>> BuildGroupFile(const std::vector<GroupMember>& members, ti92::Model model) {
  const auto folders = ByFolder(members);
  const size_t entries = folders.size() + members.size();
  size_t offset = kTableAt + kEntrySize * entries + 6;  // the table, the file size, the marker
  const VariableFileHeaderBytes prologue = BuildVariableFileHeader(kDefaultFolder, "", 0, 0, model);
  std::vector<uint8_t> out(prologue.begin(), prologue.begin() + kPrologue);
  ti92::AppendLittleEndian(out, static_cast<uint32_t>(entries), 2);
  std::vector<uint8_t> blocks;
  for (const auto& folder : folders) {
    PutEntry(out, static_cast<uint32_t>(offset), FolderOf(*folder.front()), kFolderType,
             static_cast<uint16_t>(folder.size()));  // a folder entry counts its variables
    for (const GroupMember* m : folder) {
      PutEntry(out, static_cast<uint32_t>(offset), m->name, m->type, 0);
      offset += m->block.size();
      blocks.insert(blocks.end(), m->block.begin(), m->block.end());
    }
  }
  if (offset > kLargest) return std::nullopt;
  ti92::AppendLittleEndian(out, static_cast<uint32_t>(offset), 4);
  out.insert(out.end(), {0xA5, 0x5A});
  out.insert(out.end(), blocks.begin(), blocks.end());
  return out;
}

}  // namespace transfer

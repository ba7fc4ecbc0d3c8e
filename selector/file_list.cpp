#include "selector/file_list.h"

#include "platform/dos.h"

using namespace platform;

namespace selector {

namespace {

template <class Visit>
void Search(const std::string& pattern, uint8_t mask, Visit visit) {
  DirectorySearch search;
  SearchEntry found;
  for (bool more = search.FindFirst(pattern, mask, found); more; more = search.FindNext(found))
    visit(found);
}

FileEntry MakeEntry(const SearchEntry& found, uint8_t kind) {
  return FileEntry{found.name, kind, found.attributes, found.time, found.size};
}

}  // namespace

std::vector<FileEntry> BuildFileList(kit::SendKind sendKind) {
  std::vector<FileEntry> list;
  // ".." is not found at the root, which has no parent.
  Search("*.*", kAttrAnyEntry, [&](const SearchEntry& found) {
    if ((found.attributes & kAttrDirectory) && found.name != ".")
      list.push_back(MakeEntry(found, kKindDirectory));
  });
  const kit::SendKindInfo& info = kit::InfoOf(sendKind);
  const uint8_t kind = info.variableColor ? kKindVariableFile : kKindFile;
  for (const std::string& pattern : info.patterns)
    Search(pattern, kAttrAllFiles, [&](const SearchEntry& found) { list.push_back(MakeEntry(found, kind)); });
  return list;
}

}  // namespace selector

/*
 * Turns a folder name or a Flash application into request data, and the bytes of a list answer
 * into entries. Nothing here uses the link or keeps state: callers send what is built and pass in
 * what was received. The entry parser takes the model's facts because the spacing of the entries
 * depends on them.
 */
#include "transfer/family_packets.h"

#include <algorithm>

#include "ti92/little_endian.h"

namespace transfer {

namespace {
constexpr size_t kDataPrefix = 4;  // the zero bytes in front of a list's entries
constexpr size_t kEntrySize = 14, kEntryTypeAt = 8, kEntryAttrAt = 9, kEntrySizeAt = 10;
}  // namespace

std::vector<uint8_t> ListRequestData(std::string_view folder) {
  const uint8_t which = folder.empty() ? ti92::kFolderEntryType : ti92::kLocalListType;
  // For "main" the data is 10 bytes: three zeros, the two type bytes, 4 and the letters. With no
  // folder it ends at a length of 0.
  std::vector<uint8_t> data = {0, 0, 0, which, ti92::kFolderListType};
  const size_t length = std::min(folder.size(), ti92::kNameLength);
  data.push_back(static_cast<uint8_t>(length));
  data.insert(data.end(), folder.begin(), folder.begin() + static_cast<std::ptrdiff_t>(length));
  return data;
}

std::vector<CalculatorEntry> ListEntries(std::span<const uint8_t> data, const ti92::ModelFacts& model,
                                         std::string_view folder) {
  std::vector<CalculatorEntry> entries;
  const size_t step = kEntrySize + model.listEntryExtra;
  if (data.size() <= kDataPrefix) return entries;
  // The last entry may come without its extra bytes: taking the smaller of the step and what is
  // left keeps subspan in range.
  for (auto bytes = data.subspan(kDataPrefix); bytes.size() >= kEntrySize;
       bytes = bytes.subspan(std::min(step, bytes.size()))) {
    CalculatorEntry entry;
    const auto name = bytes.first(ti92::kNameLength);
    entry.name.assign(name.begin(), std::find(name.begin(), name.end(), 0));
    entry.folder = folder;
    entry.type = bytes[kEntryTypeAt];
    entry.attribute = bytes[kEntryAttrAt];
    // The top byte is widened before its shift, as 0x80 or more would not fit a signed int there.
    entry.size = static_cast<uint32_t>(bytes[kEntrySizeAt] | bytes[kEntrySizeAt + 1] << 8 | bytes[kEntrySizeAt + 2] << 16) |
                 static_cast<uint32_t>(bytes[kEntrySizeAt + 3]) << 24;
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<uint8_t> FlashRequestData(const ti92::FlashFile& app) {
  std::vector<uint8_t> data;
  ti92::AppendLittleEndian(data, static_cast<uint32_t>(app.data.size()), 4);
  data.push_back(app.dataType);
  const size_t length = std::min(app.name.size(), ti92::kNameLength);
  data.push_back(static_cast<uint8_t>(length));
  data.insert(data.end(), app.name.begin(), app.name.begin() + static_cast<std::ptrdiff_t>(length));
  data.push_back(0);
  return data;
}

}  // namespace transfer

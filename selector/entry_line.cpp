#include "selector/entry_line.h"

#include <cstdio>

#include "kit/screen_kit.h"
#include "platform/dos.h"

namespace selector {

namespace {

// Attribute letters in their columns, one per bit.
constexpr struct {
  uint8_t bit;
  char letter;
} kAttributeLetters[] = {
    {platform::kAttrArchive, 'A'},   {platform::kAttrHidden, 'H'}, {platform::kAttrReadOnly, 'R'},
    {platform::kAttrDirectory, 'D'}, {platform::kAttrSystem, 'S'}, {platform::kAttrVolume, 'V'},
};

std::string AttributeLetters(uint8_t attributes) {
  std::string letters;
  for (auto [bit, letter] : kAttributeLetters) letters += (attributes & bit) ? letter : ' ';
  return letters;
}

std::string SizeAndTime(const FileEntry& entry) {
  const platform::DosTime t = platform::UnpackTime(entry.time);
  char text[80];
  std::snprintf(text, sizeof text, " %9lld%s%2d:%02d:%02d  %2d/%02d/%04d", static_cast<long long>(entry.size),
                entry.size == 0 ? " octet  " : " octets ", t.hour, t.minute, t.second, t.day, t.month, t.year);
  return text;
}

}  // namespace

std::string EntryLine(const FileEntry& entry) {
  const kit::SplitName split =
      entry.name == ".." ? kit::SplitName{"<PARENT>", "   "} : kit::SplitFileName(entry.name);
  return split.base + " " + split.extension + (entry.kind == kKindDirectory ? " <REP> " : "       ") +
         AttributeLetters(entry.attributes) + SizeAndTime(entry);
}

int EntryColor(const FileEntry& entry, bool selected, bool marked) {
  if (selected) return kit::kWhite;
  if (marked) return kit::kYellow;
  switch (entry.kind) {
    case kKindDirectory: return kit::kLightMagenta;
    case kKindVariableFile: return kit::kLightRed;
    default: return kit::kLightBlue;
  }
}

}  // namespace selector

#include "transfer/file_check.h"

#include <algorithm>

#include "platform/digits.h"
#include "transfer/group_file.h"
#include "transfer/variable_file.h"

namespace transfer {

namespace {

// Single-variable file: data offset and file size fields.
constexpr size_t kDataOffsetAt = 60, kFileSizeAt = 76;
// Group file: entry count, then 16-byte entries from the first offset on.
constexpr size_t kNameAt = 64;  // the variable's 8-byte name field
constexpr size_t kGroupCountAt = 58, kGroupTableAt = 60, kEntrySize = 16, kEntryNameAt = 4, kEntryTypeAt = 12;
constexpr size_t kGroupTableEnd = 6;  // file size and marker after the entries
constexpr size_t kBlockOverhead = 6;  // 4 leading bytes and the checksum
// '@' file: a header not examined, then records.
constexpr size_t kAtHeaderSize = 58;
constexpr size_t kAtTrailerSize = 4;
constexpr uint8_t kVarCommand = 0x06;
constexpr size_t kVarRecordMin = 10;  // header, size, type, name length
constexpr size_t kVarNameLengthAt = 9;  // in a VAR record: after the header, size and type

uint16_t Word(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

FileCheck Fault(std::string text) { return {std::move(text), 0}; }

// A variable without a name would be sent as a nameless one.
FileCheck Nameless(std::string_view fileName, std::string_view what) {
  return Fault(std::string(fileName) + ": " + std::string(what) + " has no variable name");
}

std::string EndsAt(std::string_view fileName, size_t length) {
  return std::string(fileName) + " ends at byte " + std::to_string(length);
}

FileCheck CheckGroupOffsets(std::span<const uint8_t> bytes, std::string_view fileName, size_t count) {
  const size_t length = bytes.size();
  size_t needed = kGroupTableAt + kEntrySize * count + kGroupTableEnd;
  size_t variables = 0;
  for (size_t k = 0; k < count; ++k) {
    const size_t entry = kGroupTableAt + kEntrySize * k;
    const uint16_t offset = Word(bytes, entry), next = Word(bytes, entry + kEntrySize);
    for (uint16_t at : {offset, next}) {
      if (at > length) return Fault(EndsAt(fileName, length) + "; its table points to byte " + std::to_string(at));
    }
    if (next < offset) {
      return Fault(std::string(fileName) + ": its table goes back from byte " + std::to_string(offset) +
                   " to byte " + std::to_string(next));
    }
    if (bytes[entry + kEntryTypeAt] == kFolderType) continue;
    if (bytes[entry + kEntryNameAt] == 0) return Nameless(fileName, "entry " + std::to_string(k + 1));
    if (static_cast<size_t>(next - offset) < kBlockOverhead) {
      return Fault(std::string(fileName) + ": entry " + std::to_string(k + 1) +
                   " has a data block of " + std::to_string(next - offset) + " bytes, fewer than 6");
    }
    needed += next - offset;
    ++variables;
  }
  if (needed > length) return Fault(EndsAt(fileName, length) + "; its variables need " + std::to_string(needed));
  return {"", variables};
}

}  // namespace

FileCheck CheckVariableFile(std::span<const uint8_t> bytes, std::string_view fileName) {
  const size_t length = bytes.size();
  if (length < kVariableHeaderSize) {
    return Fault(EndsAt(fileName, length) + "; its header needs " + std::to_string(kVariableHeaderSize));
  }
  const uint16_t dataOffset = Word(bytes, kDataOffsetAt);
  // The 32-bit size of a file of 64 KiB or more; high bytes that do not
  // give the file's size are the reader's warning, and the low word counts.
  const uint32_t wholeSize = Word(bytes, kFileSizeAt) | static_cast<uint32_t>(Word(bytes, kFileSizeAt + 2)) << 16;
  const uint32_t fileSize = wholeSize == length || wholeSize <= 0xFFFF ? wholeSize : Word(bytes, kFileSizeAt);
  if (dataOffset > length) {
    return Fault(EndsAt(fileName, length) + "; its header puts the data at byte " + std::to_string(dataOffset));
  }
  if (fileSize > length) return Fault(EndsAt(fileName, length) + "; its header says " + std::to_string(fileSize));
  if (fileSize < dataOffset + kBlockOverhead) {
    return Fault(std::string(fileName) + ": its header's file size " + std::to_string(fileSize) +
                 " leaves no room for data at byte " + std::to_string(dataOffset));
  }
  if (length == kVariableHeaderSize) return Fault(EndsAt(fileName, length) + ", right after its header");
  if (bytes[kNameAt] == 0) return Fault(std::string(fileName) + ": its variable has no name");
  return {"", 1};
}

FileCheck CheckGroupFile(std::span<const uint8_t> bytes, std::string_view fileName) {
  const size_t length = bytes.size();
  const size_t least = kGroupTableAt + kGroupTableEnd;
  if (length < least) return Fault(EndsAt(fileName, length) + "; its header needs " + std::to_string(least));
  const size_t count = Word(bytes, kGroupCountAt);
  const size_t header = kGroupTableAt + kEntrySize * count + kGroupTableEnd;
  if (length < header) return Fault(EndsAt(fileName, length) + "; its header needs " + std::to_string(header));
  return CheckGroupOffsets(bytes, fileName, count);
}

FileCheck CheckGroupedFile(std::span<const uint8_t> bytes, std::string_view fileName) {
  const size_t length = bytes.size();
  if (length == 0) return Fault(std::string(fileName) + " is empty: it holds no records");
  size_t variables = 0;
  for (size_t at = 0, record = 1; at < length; ++record) {
    const size_t end = at + 2 + (at + 2 <= length ? Word(bytes, at) : 0);
    if (at + 2 > length || end > length) {
      return Fault(EndsAt(fileName, length) + "; record " + std::to_string(record) + " needs " +
                   std::to_string(std::max(end, at + 2)));
    }
    if (end - at - 2 >= kVarRecordMin && bytes[at + 3] == kVarCommand) {
      if (bytes[at + 2 + kVarNameLengthAt] == 0) return Nameless(fileName, "record " + std::to_string(record));
      ++variables;
    }
    at = end;
  }
  return {"", variables};
}

FileCheck CheckAtVariableFile(std::span<const uint8_t> bytes, std::string_view fileName) {
  const size_t length = bytes.size();
  auto needs = [&](size_t record, size_t end) {
    return Fault(EndsAt(fileName, length) + "; record " + std::to_string(record) + " needs " + std::to_string(end));
  };
  if (length < kAtHeaderSize) {
    return Fault(EndsAt(fileName, length) + "; its header needs " + std::to_string(kAtHeaderSize));
  }
  size_t at = kAtHeaderSize, record = 1;
  for (;; ++record) {
    if (at + 2 > length) return needs(record, at + 2);  // type and name length
    if (bytes[at + 1] == 0) return Nameless(fileName, "record " + std::to_string(record));
    const size_t fieldsEnd = at + 2 + bytes[at + 1] + 3;  // name, one byte, size
    if (fieldsEnd > length) return needs(record, fieldsEnd);
    const size_t end = fieldsEnd + (bytes[fieldsEnd - 2] << 8 | bytes[fieldsEnd - 1]);
    if (end > length) return needs(record, end);
    const size_t trailer = std::min(kAtTrailerSize, length - end);
    at = end + trailer;
    // As the send decides: another record when the file goes on after the
    // trailer and the trailer's last byte is zero.
    if (at >= length || trailer == 0 || bytes[at - 1] != 0) break;
  }
  return {"", record};
}

std::string SizeFault(std::string_view fileName, uint64_t size, FileLimit limit) {
  if (size <= limit.most) return "";
  return std::string(fileName) + " holds " + platform::GroupDigits(size) + " bytes; " + limit.kind + " holds at most " +
         platform::GroupDigits(limit.most);
}

std::vector<uint8_t> ReadWholeFile(platform::ByteFile& file) {
  file.Reset();
  std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
  bytes.resize(file.ReadSome(bytes.data(), bytes.size()));
  file.Reset();
  return bytes;
}

}  // namespace transfer

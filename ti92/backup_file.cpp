#include "ti92/backup_file.h"

#include <algorithm>
#include <cstring>

#include <numeric>

namespace ti92 {

namespace {

// Offsets in the file image.
constexpr size_t kSignatureAt = 0;     // "**TI92**"
constexpr size_t kFormatAt = 8;        // 01 00
constexpr size_t kCommentAt = 18;      // 40 bytes
constexpr size_t kEntriesAt = 58;      // 01 00
constexpr size_t kDataOffsetAt = 60;   // 4 bytes: 0x52
constexpr size_t kVersionAt = 64;      // 8 bytes
constexpr size_t kTypeAt = 72;         // 2 bytes: 0x1D 00
constexpr size_t kFileSizeAt = 76;     // 4 bytes
constexpr size_t kMarkAt = 80;         // A5 5A
constexpr size_t kDataAt = 0x52;
constexpr size_t kVersionSize = 8, kChecksumSize = 2;
constexpr char kSignature[] = "**TI92**";
constexpr char kComment[] = "TI-92 backup";

uint16_t Sum(const std::vector<uint8_t>& bytes) {
  return static_cast<uint16_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

void Put32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t Get32(std::span<const uint8_t> image, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | image[at + i];
  return value;
}

}  // namespace

std::vector<uint8_t> BuildBackupFile(const Backup& backup) {
  const size_t total = kDataAt + backup.memory.size() + kChecksumSize;
  std::vector<uint8_t> image(total, 0);
  std::memcpy(&image[kSignatureAt], kSignature, 8);
  image[kFormatAt] = 0x01;
  std::memcpy(&image[kCommentAt], kComment, sizeof kComment - 1);
  image[kEntriesAt] = 0x01;
  Put32(image, kDataOffsetAt, kDataAt);
  std::copy_n(backup.romVersion.begin(), std::min(backup.romVersion.size(), kVersionSize),
              image.begin() + kVersionAt);
  image[kTypeAt] = kBackupType;
  Put32(image, kFileSizeAt, static_cast<uint32_t>(total));
  image[kMarkAt] = 0xA5;
  image[kMarkAt + 1] = 0x5A;
  std::copy(backup.memory.begin(), backup.memory.end(), image.begin() + kDataAt);
  const uint16_t sum = Sum(backup.memory);
  image[total - 2] = static_cast<uint8_t>(sum);
  image[total - 1] = static_cast<uint8_t>(sum >> 8);
  return image;
}

BackupParse ParseBackupFile(std::span<const uint8_t> image) {
  auto fail = [](std::string why) { return BackupParse{std::nullopt, std::move(why)}; };
  if (image.size() < kDataAt + kChecksumSize) return fail("it is too short for a backup");
  if (std::memcmp(&image[kSignatureAt], kSignature, 8) != 0) return fail("it is not a TI-92 file");
  if (image[kTypeAt] != kBackupType) return fail("it holds no TI-92 backup");
  const uint32_t dataAt = Get32(image, kDataOffsetAt);
  const uint32_t fileSize = Get32(image, kFileSizeAt);
  if (dataAt != kDataAt || fileSize != image.size()) return fail("its header does not match its length");
  Backup backup;
  const auto version = image.subspan(kVersionAt, kVersionSize);
  backup.romVersion.assign(version.begin(), std::find(version.begin(), version.end(), 0));
  backup.memory.assign(image.begin() + kDataAt, image.end() - kChecksumSize);
  const uint16_t sum = Sum(backup.memory);
  if ((image[image.size() - 2] | image[image.size() - 1] << 8) != sum) return fail("its checksum is wrong");
  return BackupParse{std::move(backup), {}};
}

}  // namespace ti92

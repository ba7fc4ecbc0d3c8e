#include "ti92/flash_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ti92/little_endian.h"

namespace ti92 {

namespace {

// Header offsets; the bytes between are revision, date and filler.
constexpr size_t kNameLengthAt = 16;
constexpr size_t kNameAt = 17;
constexpr size_t kDeviceAt = 48;
constexpr size_t kDataTypeAt = 49;
constexpr size_t kLengthAt = 74;

uint32_t LengthAt(std::span<const uint8_t> image, size_t at) {
  return static_cast<uint32_t>(image[at] | image[at + 1] << 8 | image[at + 2] << 16) |
         static_cast<uint32_t>(image[at + 3]) << 24;
}

}  // namespace

uint8_t DeviceTypeOf(Model model) {
  return FactsOf(model).calculatorId == kMachineTi89 ? kDeviceTi89 : kDeviceTi92Plus;
}

std::string DeviceTypeName(uint8_t deviceType) {
  if (deviceType == kDeviceTi89) return "the TI-89 and the TI-89 Titanium";
  if (deviceType == kDeviceTi92Plus) return "the TI-92 Plus and the Voyage 200";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", deviceType);
  return std::string("device type ") + hex;
}

std::string DeviceTypeFault(const FlashFile& file, Model model) {
  if (file.deviceType == DeviceTypeOf(model)) return "";
  return "an application for " + DeviceTypeName(file.deviceType) + ", not for the " + FactsOf(model).name;
}

std::vector<uint8_t> BuildFlashFile(const FlashFile& file) {
  std::vector<uint8_t> out;
  out.reserve(kFlashHeaderSize + file.data.size());
  out.resize(kFlashHeaderSize, 0);
  std::memcpy(out.data(), kFlashSignature, 8);
  const size_t nameLength = std::min(file.name.size(), kNameLength);
  out[kNameLengthAt] = static_cast<uint8_t>(nameLength);
  std::copy_n(file.name.begin(), nameLength, out.begin() + kNameAt);
  out[kDeviceAt] = file.deviceType;
  out[kDataTypeAt] = file.dataType;
  PutLittleEndian(&out[kLengthAt], static_cast<uint32_t>(file.data.size()), 4);
  out.insert(out.end(), file.data.begin(), file.data.end());
  return out;
}

FlashParse ParseFlashFile(std::span<const uint8_t> image) {
  for (size_t at = 0;;) {
    if (at > 0 && at == image.size()) return {std::nullopt, "holds nothing but a licence"};
    const std::span<const uint8_t> part = image.subspan(at);
    if (part.size() < kFlashHeaderSize) return {std::nullopt, "shorter than a Flash header"};
    if (std::memcmp(part.data(), kFlashSignature, 8) != 0) return {std::nullopt, "not a Flash file"};
    const uint32_t length = LengthAt(part, kLengthAt);
    if (length > kFlashLargest || length > part.size() - kFlashHeaderSize)
      return {std::nullopt, "its length runs past the end of the file"};
    at += kFlashHeaderSize + length;
    if (part[kDataTypeAt] == kLicenseType) continue;
    // A block's length field 0 means 64 KB: an empty part cannot be sent.
    if (length == 0) return {std::nullopt, "its part after the header is empty"};
    FlashFile file;
    const size_t nameLength = std::min<size_t>(part[kNameLengthAt], kNameLength);
    file.name.assign(part.begin() + kNameAt, part.begin() + kNameAt + nameLength);
    file.name.resize(std::strlen(file.name.c_str()));  // a zero ends it earlier
    file.deviceType = part[kDeviceAt];
    file.dataType = part[kDataTypeAt];
    file.data.assign(part.begin() + kFlashHeaderSize, part.begin() + kFlashHeaderSize + length);
    return {std::move(file), ""};
  }
}

}  // namespace ti92

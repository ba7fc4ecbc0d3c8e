// Flash files of the newer models (".9XK", ".V2K", ".89K" applications and
// the "U" operating systems): a 78-byte header, then the bytes that go to
// the calculator as they are. A file may hold several parts (a licence
// before its application); each has its own header.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ti92/models.h"

namespace ti92 {

inline constexpr size_t kFlashHeaderSize = 78;
inline constexpr uint8_t kLicenseType = 0x3E;
inline constexpr uint8_t kDeviceTi89 = 0x98;      // the TI-89 and the Titanium
inline constexpr uint8_t kDeviceTi92Plus = 0x88;  // the 92 Plus and the Voyage 200
// The public libraries take no Flash file of 4 MB or more: no model holds one.
inline constexpr size_t kFlashLargest = 4u * 1024 * 1024 - 65536;

struct FlashFile {
  std::string name;        // at most 8 bytes
  uint8_t deviceType = 0;  // kDeviceTi89 or kDeviceTi92Plus
  uint8_t dataType = 0;    // kFlashAppType, kOsType, kCertificateType
  std::vector<uint8_t> data;
  bool operator==(const FlashFile&) const = default;
};

uint8_t DeviceTypeOf(Model model);
// Who a Flash file's device type is for: "the TI-89 and the TI-89 Titanium",
// "the TI-92 Plus and the Voyage 200", or "device type 0x73" (another
// family's).
std::string DeviceTypeName(uint8_t deviceType);
// Why `file` is not for `model` ("an application for the TI-89 and the
// TI-89 Titanium, not for the TI-92 Plus"), or "" when it is: each model
// takes only the applications built for it.
std::string DeviceTypeFault(const FlashFile& file, Model model);

// One part's header and data.
std::vector<uint8_t> BuildFlashFile(const FlashFile& file);

// The first part that is not a licence, or why there is none (an empty
// part is refused: no block of the send could say it is empty).
struct [[nodiscard]] FlashParse {
  std::optional<FlashFile> file;
  std::string fault;  // empty when file is set
};
FlashParse ParseFlashFile(std::span<const uint8_t> image);

}  // namespace ti92

#include "sim/flash_store.h"

#include <optional>
#include <vector>

#include "platform/byte_file.h"
#include "platform/program_exit.h"
#include "sim/regular_file.h"

namespace sim {

namespace {

// Far more than the largest Flash application of the family.
constexpr size_t kLargestFlashFile = 16 << 20;

// Bytes that cannot stand in a file name become '_'.
std::string SafeName(std::string name) {
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
  if (name.empty() || name.find_first_not_of('.') == std::string::npos) name = "_" + name;
  return name;
}

}  // namespace

bool ReadFlashAppFile(const std::string& path, ti92::FlashFile& app) {
  const std::optional<std::vector<uint8_t>> bytes = ReadRegularFile(path, kLargestFlashFile);
  if (!bytes) return false;
  ti92::FlashParse parse = ti92::ParseFlashFile(*bytes);
  if (!parse.file || parse.file->dataType != ti92::kFlashAppType) return false;
  app = std::move(*parse.file);
  return true;
}

bool WriteFlashAppFile(const std::string& dir, const ti92::FlashFile& app, ti92::Model model) {
  platform::ByteFile out;
  if (out.TryCreate(dir + "/" + SafeName(app.name) + ti92::FlashAppExtension(model))) return false;
  try {
    out.Write(ti92::BuildFlashFile(app));
    out.Close();
  } catch (const platform::RuntimeError&) {
    return false;  // the old file of that name stays
  }
  return true;
}

}  // namespace sim

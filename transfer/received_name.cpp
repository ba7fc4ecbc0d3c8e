#include "transfer/received_name.h"

#include "transfer/variable_file.h"

namespace transfer {

namespace {
constexpr size_t kFileNameMax = 255;  // bytes in one Linux file name
constexpr char kReplacement = '_';

bool Unsafe(unsigned char c) { return c == '/' || c < 0x20 || c == 0x7F; }
}  // namespace

bool HoldsUnsafeCharacter(std::string_view name) {
  for (char c : name) {
    if (Unsafe(static_cast<unsigned char>(c))) return true;
  }
  return false;
}

std::string_view NameAfterFolder(std::string_view fullName) {
  size_t slash = fullName.rfind('\\');
  return slash == std::string_view::npos ? fullName : fullName.substr(slash + 1);
}

std::string SafeFileBaseName(std::string_view name, size_t suffixLength) {
  std::string safe(name.substr(0, kFileNameMax - suffixLength));
  for (char& c : safe) {
    if (Unsafe(static_cast<unsigned char>(c))) c = kReplacement;
  }
  if (safe.empty() || safe == "." || safe == "..") safe = std::string(1, kReplacement);
  return safe;
}

ReceivedName MakeVariableFileName(std::string_view fullName, uint8_t type) {
  ReceivedName result;
  size_t slash = fullName.rfind('\\');
  result.folder = slash == std::string_view::npos ? "main" : std::string(fullName.substr(0, slash));
  result.name = std::string(NameAfterFolder(fullName));
  std::string extension = std::string(".92") + TypeLetter(type);
  result.fileName = SafeFileBaseName(result.name, extension.size()) + extension;
  return result;
}

}  // namespace transfer

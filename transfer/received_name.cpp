#include "transfer/received_name.h"

#include <algorithm>

#include "ti92/charset.h"
#include "transfer/variable_file.h"

namespace transfer {

namespace {
constexpr size_t kFileNameMax = 255;  // bytes in one Linux file name
constexpr char kReplacement = '_';
constexpr size_t kExtensionLength = 4;  // ".92" (".89", ...) and the type letter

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
  // Cut between characters, never inside one's UTF-8 sequence.
  size_t cut = std::min(name.size(), kFileNameMax - suffixLength);
  while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  std::string safe(name.substr(0, cut));
  for (char& c : safe) {
    if (Unsafe(static_cast<unsigned char>(c))) c = kReplacement;
  }
  if (safe.empty() || safe == "." || safe == "..") safe = std::string(1, kReplacement);
  return safe;
}

std::string ReceiveFileNames::Claim(const ReceivedName& names) {
  std::string chosen = names.fileName;
  if (written_.count(chosen)) {
    std::string extension = chosen.substr(chosen.size() - kExtensionLength);
    std::string qualified = names.folder + "." + names.name;
    chosen = SafeFileBaseName(qualified, extension.size()) + extension;
    for (int number = 2; written_.count(chosen); ++number) {
      std::string suffix = "~" + std::to_string(number) + extension;
      chosen = SafeFileBaseName(qualified, suffix.size()) + suffix;
    }
  }
  written_.insert(chosen);
  return chosen;
}

ReceivedName MakeVariableFileName(std::string_view fullName, uint8_t type, ti92::Model model) {
  ReceivedName result;
  result.model = model;
  size_t slash = fullName.rfind('\\');
  result.folder = slash == std::string_view::npos ? "main" : std::string(fullName.substr(0, slash));
  result.name = std::string(NameAfterFolder(fullName));
  const std::string extension = ti92::VariableExtension(model, ti92::TypeLetter(model, type));
  // The name holds the calculator's bytes; the file is named in UTF-8.
  result.fileName = SafeFileBaseName(ti92::ToUtf8(result.name), extension.size()) + extension;
  return result;
}

}  // namespace transfer

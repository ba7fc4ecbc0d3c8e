#include "ti92/models.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace ti92 {

namespace {

// Facts of the public link libraries: ids, VER codes, signatures, and the
// Voyage 200's 8 more bytes after each list entry.
constexpr ModelFacts kModels[] = {
    {Model::kTi92, "TI-92", "92", 0x09, 0x89, 0, "**TI92**", ".92", 240, 128, kTi92ListType, false, 0,
     true, false},
    {Model::kTi92Plus, "TI-92 Plus", "92p", kMachinePcNewer, kMachineTi92Plus, 1, "**TI92P*", ".9X", 240,
     128, kFolderListType, true, 0, false, true},
    {Model::kVoyage200, "Voyage 200", "v200", kMachinePcNewer, kMachineTi92Plus, 8, "**TI92P*", ".V2", 240,
     128, kFolderListType, true, 8, false, true},
    {Model::kTi89, "TI-89", "89", kMachinePcNewer, kMachineTi89, 3, "**TI89**", ".89", 160, 100,
     kFolderListType, true, 0, false, true},
    {Model::kTi89Titanium, "TI-89 Titanium", "89t", kMachinePcNewer, kMachineTi89, 9, "**TI89**", ".89", 160,
     100, kFolderListType, true, 0, false, true},
};

constexpr uint8_t kNewerOnlyTypes[] = {kClockType,  kZippedType,   kIdListType,
                                       kOsType,     kFlashAppType, kCertificateType};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

std::span<const ModelFacts> Models() { return kModels; }

const ModelFacts& FactsOf(Model model) { return kModels[static_cast<size_t>(model)]; }

std::string TheModel(Model model) { return std::string("the ") + FactsOf(model).name; }

std::optional<Model> ModelOfOption(std::string_view option) {
  for (const ModelFacts& m : kModels)
    if (option == m.option) return m.model;
  return std::nullopt;
}

std::optional<ModelChoice> ModelChoiceOfOption(std::string_view option) {
  if (option == "auto") return ModelChoice{std::nullopt};
  const std::optional<Model> model = ModelOfOption(option);
  if (!model) return std::nullopt;
  return ModelChoice{model};
}

const char* ChoiceName(ModelChoice choice) { return choice.model ? FactsOf(*choice.model).name : "Automatic"; }

uint8_t ConfigByteOf(ModelChoice choice) {
  return choice.model ? static_cast<uint8_t>(static_cast<uint8_t>(*choice.model) + 1) : 0;
}

ModelChoice ModelChoiceOfConfigByte(uint8_t byte) {
  if (byte == 0 || byte > std::size(kModels)) return {std::nullopt};
  return {kModels[byte - 1].model};
}

std::optional<Model> ModelOfCalculatorId(uint8_t id) {
  for (const ModelFacts& m : kModels)
    if (m.calculatorId == id) return m.model;
  return std::nullopt;
}

std::optional<Model> ModelOfVersionCode(uint8_t code) {
  for (const ModelFacts& m : kModels)
    if (m.versionCode != 0 && m.versionCode == code) return m.model;
  return std::nullopt;
}

std::optional<Model> ModelOfVersionAnswer(std::span<const uint8_t> data) {
  constexpr size_t kModelAt = 13;
  if (data.size() <= kModelAt) return std::nullopt;
  return ModelOfVersionCode(data[kModelAt]);
}

std::vector<uint8_t> VisibleScreen(std::span<const uint8_t> lcd, Model model) {
  const ModelFacts& m = FactsOf(model);
  const size_t rowBytes = m.screenWidth / 8, lcdRowBytes = kLcdWidth / 8;
  std::vector<uint8_t> shown(rowBytes * m.screenHeight, 0);
  for (size_t row = 0; row < m.screenHeight; ++row) {
    const size_t from = row * lcdRowBytes;
    if (from >= lcd.size()) break;
    const size_t count = std::min(rowBytes, lcd.size() - from);
    std::copy_n(lcd.begin() + static_cast<std::ptrdiff_t>(from), count, shown.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
  }
  return shown;
}

std::optional<Model> ModelOfSignature(std::span<const uint8_t> first8) {
  if (first8.size() < 8) return std::nullopt;
  if (std::memcmp(first8.data(), "**V200**", 8) == 0) return Model::kVoyage200;
  for (const ModelFacts& m : kModels)
    if (std::memcmp(first8.data(), m.signature, 8) == 0) return m.model;
  return std::nullopt;
}

std::optional<Model> ModelOfFileName(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || fileName.size() - dot != 4) return std::nullopt;
  const std::string prefix = Upper(fileName.substr(dot, 3));
  for (const ModelFacts& m : kModels)
    if (prefix == m.extension) return m.model;
  return std::nullopt;
}

bool TypeExistsOn(Model model, uint8_t type) {
  if (model != Model::kTi92) return true;
  return std::find(std::begin(kNewerOnlyTypes), std::end(kNewerOnlyTypes), type) == std::end(kNewerOnlyTypes);
}

std::string VariableExtension(Model model, char typeLetter) { return FactsOf(model).extension + std::string(1, typeLetter); }
std::string GroupExtension(Model model) { return VariableExtension(model, 'G'); }
std::string FlashAppExtension(Model model) { return VariableExtension(model, 'K'); }
std::string OsExtension(Model model) { return VariableExtension(model, 'U'); }

}  // namespace ti92

#include "kit/send_kind.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "ti92/models.h"
#include "ti92/type_letter.h"

namespace kit {

namespace {

// One model for each extension of the family ("*.92", "*.9X", "*.V2",
// "*.89"), the TI-92 first.
std::vector<const ti92::ModelFacts*> OnePerExtension() {
  std::vector<const ti92::ModelFacts*> models;
  for (const ti92::ModelFacts& m : ti92::Models()) {
    auto same = [&](const ti92::ModelFacts* seen) { return std::string_view(seen->extension) == m.extension; };
    if (std::none_of(models.begin(), models.end(), same)) models.push_back(&m);
  }
  return models;
}

// Every single-variable file: the TI-92's, F and P, the usual ones, first,
// then the others in the order of their type bytes; then the same for each
// newer model. A group file (".92G") is no single variable and has a kind
// of its own.
std::vector<std::string> VariablePatterns() {
  std::vector<std::string> patterns;
  for (const ti92::ModelFacts* m : OnePerExtension()) {
    std::string letters = "FP";
    for (char letter : ti92::TypeLetters(m->model))
      if (letters.find(letter) == std::string::npos) letters += letter;
    for (char letter : letters) patterns.push_back(std::string("*") + m->extension + letter);
    // Flash applications, and the operating systems that are refused.
    if (m->flashApps)
      for (char letter : {'K', 'U'})
        if (letters.find(letter) == std::string::npos) patterns.push_back(std::string("*") + m->extension + letter);
  }
  return patterns;
}

// The files of one letter on every model: "*.92G", "*.9XG", ...
std::vector<std::string> EveryModel(char letter) {
  std::vector<std::string> patterns;
  for (const ti92::ModelFacts* m : OnePerExtension()) patterns.push_back(std::string("*") + m->extension + letter);
  return patterns;
}

// The TI-92's memory image, and the newer models' backups: their group
// files of every variable.
std::vector<std::string> BackupPatterns() {
  std::vector<std::string> patterns = {"*.92B"};
  for (const ti92::ModelFacts* m : OnePerExtension())
    if (!m->memoryImage) patterns.push_back(std::string("*") + m->extension + 'G');
  return patterns;
}

}  // namespace

const std::vector<SendKindInfo>& SendKinds() {
  static const std::vector<SendKindInfo> kinds = {
      {SendKind::kText, " *.TXT : Send TEXT file", "A PC text file, sent as a TEXT variable under the name you give",
       {"*.TXT"}, false},
      {SendKind::kGroup, " *.92G : Send Group", "A group file (*.92G): each variable it holds is sent in turn",
       EveryModel('G'), false},
      {SendKind::kVariable, " *.92? : Send individual variable",
       "A variable file (*.92P, *.92F, *.92S, ...): one variable, sent as it stands", VariablePatterns(), true},
      {SendKind::kAtVariable, " *.92@ : Send \"PORVAXE\" variable",
       "'@' files: a variable with its own header, sent as it stands", {"*.92@"}, false},
      {SendKind::kGrouped, " *.92_ : Send \"BRENTOX\" variable",
       "BRENTOX files: plays back a file recorded by \"receive to grouped Files\"", {"*.92_"}, false},
      {SendKind::kHp48Text, " *.48  : Send \"HP-48\" text",
       "An HP-48 text: its characters turned into the TI-92's, sent as a TEXT variable", {"*.48"}, false},
      {SendKind::kBackup, " *.92B : Send BACKUP", "A backup (*.92B) replaces the TI-92's whole memory, once you say yes",
       BackupPatterns(), false},
      {SendKind::kTextVariables, nullptr, nullptr, EveryModel('T'), true},
  };
  return kinds;
}

const SendKindInfo& InfoOf(SendKind kind) {
  for (const SendKindInfo& info : SendKinds())
    if (info.kind == kind) return info;
  throw std::out_of_range("no such send kind");
}

std::optional<SendKind> SendKindOfChoice(int choice) {
  for (const SendKindInfo& info : SendKinds())
    if (info.menuItem != nullptr && static_cast<int>(info.kind) == choice) return info.kind;
  return std::nullopt;
}

}  // namespace kit

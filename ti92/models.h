// The calculators of the TI-92's family and what tells them apart: the
// machine ids of their packets, their file signatures and extensions, their
// screens, names and lists. One row a model; everything that differs by
// model reads it here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ti92 {

enum class Model : uint8_t { kTi92, kTi92Plus, kVoyage200, kTi89, kTi89Titanium };

struct ModelFacts {
  Model model;
  const char* name;        // "TI-92 Plus", as the screens name it
  const char* option;      // "92p", as --model spells it
  uint8_t pcId;            // machine id of the PC's packets to it
  uint8_t calculatorId;    // machine id of its own packets
  uint8_t versionCode;     // byte 13 of its VER answer; 0: it has no VER
  const char* signature;   // the 8 bytes its variable and group files begin with
  const char* extension;   // ".92", ".9X", ".V2", ".89": a type letter follows
  uint16_t screenWidth;    // the visible screen, in pixels
  uint16_t screenHeight;
  uint8_t listType;        // the REQ type that asks for its variable list
  bool listsInTwoSteps;    // folders first, then the variables of each folder
  uint8_t listEntryExtra;  // bytes after each 14-byte entry of its lists
  bool memoryImage;        // its backup is one memory image; else a group of its variables
  bool flashApps;          // it holds Flash applications and takes them
};

inline constexpr size_t kNameLength = 8;       // a variable or folder name
inline constexpr size_t kFullNameLength = 17;  // folder\name
inline constexpr uint8_t kMachinePcNewer = 0x08;  // the newer models' PC id, also the probe's
inline constexpr uint8_t kMachineTi92Plus = 0x88;  // and the Voyage 200
inline constexpr uint8_t kMachineTi89 = 0x98;      // and the TI-89 Titanium
inline constexpr uint16_t kLcdWidth = 240;  // every model's screen memory, of which
inline constexpr uint16_t kLcdHeight = 128;  // the TI-89 shows the top left 160x100

// REQ types of the variable lists, and what the newer models' size field asks.
inline constexpr uint8_t kTi92ListType = 0x19;
inline constexpr uint8_t kFolderListType = 0x1A;  // RDIR
inline constexpr uint8_t kLocalListType = 0x1B;   // LDIR: the variables of one folder
inline constexpr uint8_t kFolderEntryType = 0x1F;
// Types only the newer models have or name.
inline constexpr uint8_t kClockType = 0x18;
inline constexpr uint8_t kZippedType = 0x1C;
inline constexpr uint8_t kAsmType = 0x21;
inline constexpr uint8_t kIdListType = 0x22;
inline constexpr uint8_t kOsType = 0x23;
inline constexpr uint8_t kFlashAppType = 0x24;
inline constexpr uint8_t kCertificateType = 0x25;

inline constexpr char kFlashSignature[] = "**TIFL**";
inline constexpr size_t kFlashBlock = 65536;  // bytes of one DATA of a Flash send

// What the user chose: a model, or none for Automatic (each transfer the PC
// starts asks the calculator which it is).
struct ModelChoice {
  std::optional<Model> model;  // none: Automatic
  bool automatic() const { return !model; }
  bool operator==(const ModelChoice&) const = default;
};
// "auto" or a model's option; none for any other word.
std::optional<ModelChoice> ModelChoiceOfOption(std::string_view option);
// "Automatic", or the model's name.
const char* ChoiceName(ModelChoice choice);
// The byte quill.cfg keeps after the port (0 Automatic, 1 the TI-92, 2 the
// 92 Plus, ...); a byte of no choice reads as Automatic.
uint8_t ConfigByteOf(ModelChoice choice);
ModelChoice ModelChoiceOfConfigByte(uint8_t byte);

// Every model, the TI-92 first.
std::span<const ModelFacts> Models();
const ModelFacts& FactsOf(Model model);
// "the TI-89": how a line names the model it talks to.
std::string TheModel(Model model);
// Whole words only: "92", "92p", "v200", "89", "89t".
std::optional<Model> ModelOfOption(std::string_view option);
// The model whose calculator id this is, as a probe's answer tells; the
// 92 Plus and the 89 stand for the models that share their ids.
std::optional<Model> ModelOfCalculatorId(uint8_t id);
// The model a VER answer's byte 13 names.
std::optional<Model> ModelOfVersionCode(uint8_t code);
// The same from the answer's DATA; none when it is too short to say.
std::optional<Model> ModelOfVersionAnswer(std::span<const uint8_t> data);
// The model of a file's first 8 bytes: "**TI92**", "**TI92P*" (the 92 Plus's
// and the Voyage 200's), "**V200**", "**TI89**".
std::optional<Model> ModelOfSignature(std::span<const uint8_t> first8);
// The model of a file name's extension (".9XP", ".v2g"), by its first two
// letters after the dot, case ignored.
std::optional<Model> ModelOfFileName(std::string_view fileName);

// The part of a screen capture (kLcdWidth x kLcdHeight, 30 bytes a row,
// most significant bit leftmost) the model shows, as screenHeight rows of
// screenWidth / 8 bytes; a short capture's missing bytes are light.
std::vector<uint8_t> VisibleScreen(std::span<const uint8_t> lcd, Model model);

// Whether a variable of this type can be stored on the model.
bool TypeExistsOn(Model model, uint8_t type);

// The extension of a variable file of the model: ".89P".
std::string VariableExtension(Model model, char typeLetter);
// Its group file (".89G"), Flash application (".89K") and OS (".89U").
std::string GroupExtension(Model model);
std::string FlashAppExtension(Model model);
std::string OsExtension(Model model);

}  // namespace ti92

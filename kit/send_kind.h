// The kinds of file Send offers: for each, its line on the SEND menu and
// what that line does, the patterns the file selector lists and the colour it lists them in. The
// shell adds the procedure that sends each kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// Numbered as the SEND menu's items.
enum class SendKind : uint8_t {
  kText = 1,
  kGroup = 2,
  kVariable = 3,
  kAtVariable = 4,
  kGrouped = 5,
  kHp48Text = 6,
  kBackup = 7,
  // Not on the SEND menu: the TEXT variable files Convert turns into PC texts.
  kTextVariables = 10,
};

struct SendKindInfo {
  SendKind kind;
  const char* menuItem;               // nullptr: not on the SEND menu
  const char* hint;                   // what the item does, on row 25 while the bar is on it
  std::vector<std::string> patterns;  // listed in this order
  bool variableColor;                 // listed in the colour of variable files
};

// Every kind, in the order of the SEND menu.
const std::vector<SendKindInfo>& SendKinds();
const SendKindInfo& InfoOf(SendKind kind);
// The kind of a SEND menu choice; none for Return, Esc or any other number.
std::optional<SendKind> SendKindOfChoice(int choice);

}  // namespace kit

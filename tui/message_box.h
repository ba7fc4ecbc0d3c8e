// Message boxes: a titled box with a text and a row of buttons, run
// modally in the current application. The title names the kind:
// "Warning", "Error", "Information" or "Confirm"; the buttons are "~Y~es",
// "~N~o", "~A~ll", "O~K~" and "Cancel" as asked, and Esc cancels. With
// kLetters a button's letter alone presses it too (the box has no input
// line that could want the letter).
#pragma once

#include <cstdint>
#include <string>

#include "tui/flag_set.h"

namespace tui {

// A message box's kind (its title) and its buttons, in one set.
namespace mbox {
struct Tag;
using Flags = FlagSet<Tag, uint16_t>;
inline constexpr Flags kWarning{0x0000};
inline constexpr Flags kError{0x0001};
inline constexpr Flags kInformation{0x0002};
inline constexpr Flags kConfirm{0x0003};
inline constexpr Flags kKindMask{0x0003};
inline constexpr Flags kYes{0x0100};
inline constexpr Flags kNo{0x0200};
inline constexpr Flags kOK{0x0400};
inline constexpr Flags kCancel{0x0800};
inline constexpr Flags kAll{0x1000};
inline constexpr Flags kLetters{0x2000};
inline constexpr Flags kYesNoCancel = kYes | kNo | kCancel;
inline constexpr Flags kOKCancel = kOK | kCancel;
}  // namespace mbox

// Returns cmd::kYes, kNo, kAll, kOK or kCancel (also for Esc); kCancel when
// no application runs.
uint16_t MessageBox(const std::string& text, mbox::Flags flags);

// The title of a kind ("Warning" …).
const char* MessageTitle(mbox::Flags flags);

}  // namespace tui

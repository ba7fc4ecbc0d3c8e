// Message boxes: a titled box with a text and a row of buttons, run
// modally in the current application. The title names the kind:
// "Warning", "Error", "Information" or "Confirm"; the buttons are "~Y~es",
// "~N~o", "O~K~" and "Cancel" as asked.
#pragma once

#include <cstdint>
#include <string>

namespace tui {

namespace mbox {
inline constexpr uint16_t kWarning = 0x0000;
inline constexpr uint16_t kError = 0x0001;
inline constexpr uint16_t kInformation = 0x0002;
inline constexpr uint16_t kConfirm = 0x0003;
inline constexpr uint16_t kYes = 0x0100;
inline constexpr uint16_t kNo = 0x0200;
inline constexpr uint16_t kOK = 0x0400;
inline constexpr uint16_t kCancel = 0x0800;
inline constexpr uint16_t kYesNoCancel = kYes | kNo | kCancel;
inline constexpr uint16_t kOKCancel = kOK | kCancel;
}  // namespace mbox

// Returns cmd::kYes, kNo, kOK or kCancel (also for Esc); kCancel when no
// application runs.
uint16_t MessageBox(const std::string& text, uint16_t flags);

// The title of a kind ("Warning" …).
const char* MessageTitle(uint16_t flags);

}  // namespace tui

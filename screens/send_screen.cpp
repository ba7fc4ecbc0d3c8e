/*
 * Reports a send from its first count to its final line. Counted sets the total and starts the
 * clock, Sent and Refused keep the tallies and the texts, and Ended has FinalLine choose the
 * wording from them. Counted must therefore come before an end that reports a time. Warnings are
 * written as they come and also kept, because Ended shows them once more.
 */
#include "screens/send_screen.h"

#include <algorithm>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "kit/status_texts.h"
#include "console/console.h"
#include "platform/utf8.h"
#include "ti92/charset.h"
#include "tilink/packets.h"
#include "screens/transfer_status.h"

namespace screens {

namespace {

// Columns 6 to 75 give a fault 70 characters a line.
constexpr int kFaultLeft = 6, kFaultTop = 10, kFaultRight = 75;
constexpr int kWarningsLeft = 25, kWarningsTop = 6, kWarningsRight = 55;
constexpr size_t kWarningsShown = 10;

// Names in packets and headers are TI-92 bytes; the status row is UTF-8.
std::string Shown(std::string_view name) { return ti92::ToUtf8(name); }

std::string Variables(size_t count) { return count == 1 ? "variable" : "variables"; }

// File names are UTF-8: cut between characters.
std::string Cut(std::string_view text, int width) {
  return std::string(platform::Utf8Head(text, static_cast<size_t>(width)));
}

// The key that closes a box is taken, so that it does not act on the
// selector behind it.
void TakeKey() {
  platform::WaitForKey();
  // A function or arrow key arrives as two codes, a 0 and then its own. Without the second read
  // the leftover code would act on the selector as a key of its own.
  if (platform::ReadKeyCode() == 0) platform::ReadKeyCode();
}

void ShowFault(std::string_view fault) {
  const int width = kFaultRight - kFaultLeft + 1;
  kit::OpenBox({kFaultLeft, kFaultTop, kFaultRight, kFaultTop + 3}, kit::palette::kDialog);
  platform::WriteText("This file is not sent:");
  const kit::TwoLines lines = kit::BreakInTwo(std::string(fault), static_cast<size_t>(width));
  kit::WriteNameAt(kit::palette::kDialog, 1, 2, lines.first);
  if (!lines.second.empty()) kit::WriteNameAt(kit::palette::kDialog, 1, 3, lines.second);
  kit::WriteAt(kit::palette::kDialog, 1, 4, "Press a key");
  TakeKey();
}

void ShowWarnings(std::string_view fileName, const std::vector<std::string>& warnings) {
  const int width = kWarningsRight - kWarningsLeft + 1;
  const size_t shown = std::min(warnings.size(), kWarningsShown);
  // The three extra rows are the file name, a blank one and the key line. Two warnings make 5
  // rows: the name in 1, the warnings in 2 and 3, "Press a key" in 5.
  const int rows = static_cast<int>(shown) + 3;
  kit::OpenBox({kWarningsLeft, kWarningsTop, kWarningsRight, kWarningsTop + rows - 1}, kit::palette::kDialog);
  platform::WriteUtf8(Cut(fileName, width));
  for (size_t i = 0; i < shown; ++i) {
    std::string line = warnings[i];
    // When not all fit, the last row gives up its own warning to the count, hence the + 1. Of 12
    // warnings nine are shown and the tenth row says "... and 3 more"; exactly 10 are all shown.
    if (i + 1 == shown && warnings.size() > shown) {
      line = "... and " + std::to_string(warnings.size() - shown + 1) + " more";
    }
    kit::WriteNameAt(kit::palette::kDialog, 1, static_cast<int>(i) + 2, line);
  }
  kit::WriteAt(kit::palette::kDialog, 1, rows, "Press a key");
  TakeKey();
}

}  // namespace

SendScreen::SendScreen(std::string fileName, bool dialogColors, ti92::Model calculator)
    : fileName_(std::move(fileName)), dialogColors_(dialogColors), calculator_(calculator) {}

std::string SendScreen::ToModel() const { return ToTheModel(calculator_); }

void SendScreen::Counted(size_t variables) {
  total_ = variables;
  started_ = kit::StatusNow();
  if (dialogColors_) kit::SetColors(kit::palette::kDialog);  // the warnings show over the file selector's screen
}

void SendScreen::Waiting(std::string_view portLabel) { kit::ShowWaiting(portLabel, ti92::FactsOf(calculator_).name); }

void SendScreen::Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                          uint64_t) {
  kit::ShowProgress(verb, Shown(name), static_cast<uint32_t>(done), static_cast<uint32_t>(total));
}

void SendScreen::Sent(std::string_view name, uint64_t bytes) {
  ++sent_;
  bytes_ += bytes;
  lastSent_ = Shown(name) + " (" + kit::GroupDigits(bytes) + " bytes)";
}

void SendScreen::Refused(std::string_view name, uint8_t reason) {
  // Each refusal replaces the one before, so the final line can quote only the last.
  refusal_ = std::string("The ") + ti92::FactsOf(calculator_).name + " refused " + Shown(name) + ": " + tilink::RefusalReasonText(reason);
  kit::ShowStatus(refusal_);
}

void SendScreen::Warning(std::string_view text) {
  platform::WriteUtf8(text);  // a warning may name a variable
  platform::NewLine();
  warnings_.emplace_back(text);
}

void SendScreen::Damaged(std::string_view, std::string_view fault) { ShowFault(fault); }

std::string SendScreen::FinalLine(bool stopped) const {
  if (stopped) {
    return "Stopped by a key after " + std::to_string(sent_) + " of " + std::to_string(total_) + " " +
           Variables(total_);
  }
  if (total_ == 0) return "Nothing sent: the file holds no variables";
  // For a single variable the refusal tells the whole outcome, so it stands alone. This test must
  // precede the "Sent" line for one variable, where lastSent_ would still be empty.
  if (total_ == 1 && !refusal_.empty()) return refusal_;
  const std::string took = kit::TookText(bytes_, kit::StatusNow() - started_);
  if (total_ == 1) return "Sent " + lastSent_ + ToModel() + took;
  if (refusal_.empty()) {
    return "Sent " + std::to_string(sent_) + " variables (" + kit::GroupDigits(bytes_) + " bytes)" + ToModel() + took;
  }
  std::string refusal = refusal_;
  // refusal_ is not empty here and begins with "The", so only its first letter changes: "Sent 2 of
  // 3 variables; the TI-92 refused ...".
  refusal[0] = 't';  // "The TI-92 refused" inside the line
  return "Sent " + std::to_string(sent_) + " of " + std::to_string(total_) + " variables; " + refusal;
}

void SendScreen::Ended(transfer::TransferEnd end) {
  const bool stopped = end == transfer::TransferEnd::kStopped;
  // The line is made before the warnings box waits for its key, so the time spent reading the box
  // does not count as transfer time.
  const std::string line = FinalLine(stopped);
  if (warnings_.empty()) {
    kit::ShowFinal(line);
  } else if (stopped) {
    // The key that stopped the send is the selector's: the warnings go
    // into the final line instead of a box that would take it.
    std::string all;
    for (const std::string& warning : warnings_) all += (all.empty() ? "" : ", ") + warning;
    kit::ShowFinal(line + "; header warnings: " + all);
  } else {
    // The box comes first, and the final line is shown once its key has been taken.
    ShowWarnings(fileName_, warnings_);
    kit::ShowFinal(line);
  }
}

}  // namespace screens

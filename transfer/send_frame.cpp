#include "transfer/send_frame.h"

#include <algorithm>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "platform/console.h"
#include "platform/utf8.h"
#include "tilink/link.h"

namespace transfer {

namespace {

constexpr int kFaultLeft = 6, kFaultTop = 10, kFaultRight = 75;
constexpr int kWarningsLeft = 25, kWarningsTop = 6, kWarningsRight = 55;
constexpr size_t kWarningsShown = 10;

// File names are UTF-8: cut between characters.
std::string Cut(std::string_view text, int width) {
  return std::string(platform::Utf8Head(text, static_cast<size_t>(width)));
}

// The key that closes a box is taken, so that it does not act on the
// selector behind it.
void TakeKey() {
  platform::WaitForKey();
  if (platform::ReadKeyCode() == 0) platform::ReadKeyCode();
}

void ShowFault(const std::string& fault) {
  const int width = kFaultRight - kFaultLeft + 1;
  kit::OpenBox({kFaultLeft, kFaultTop, kFaultRight, kFaultTop + 3}, kit::palette::kDialog);
  platform::WriteText("This file is not sent:");
  const kit::TwoLines lines = kit::BreakInTwo(fault, static_cast<size_t>(width));
  kit::WriteNameAt(kit::palette::kDialog, 1, 2, lines.first);
  if (!lines.second.empty()) kit::WriteNameAt(kit::palette::kDialog, 1, 3, lines.second);
  kit::WriteAt(kit::palette::kDialog, 1, 4, "Press a key");
  TakeKey();
}

void ShowWarnings(std::string_view fileName, const std::vector<std::string>& warnings) {
  const int width = kWarningsRight - kWarningsLeft + 1;
  const size_t shown = std::min(warnings.size(), kWarningsShown);
  const int rows = static_cast<int>(shown) + 3;
  kit::OpenBox({kWarningsLeft, kWarningsTop, kWarningsRight, kWarningsTop + rows - 1}, kit::palette::kDialog);
  platform::WriteUtf8(Cut(fileName, width));
  for (size_t i = 0; i < shown; ++i) {
    std::string line = warnings[i];
    if (i + 1 == shown && warnings.size() > shown) {
      line = "... and " + std::to_string(warnings.size() - shown + 1) + " more";
    }
    kit::WriteAt(kit::palette::kDialog, 1, static_cast<int>(i) + 2, line);
  }
  kit::WriteAt(kit::palette::kDialog, 1, rows, "Press a key");
  TakeKey();
}

}  // namespace

std::optional<size_t> VariablesToSend(platform::ByteFile& file, FileChecker check, FileLimit limit) {
  const std::string tooBig = SizeFault(file.name(), file.Size(), limit);
  if (!tooBig.empty()) {
    ShowFault(tooBig);
    return std::nullopt;
  }
  const std::vector<uint8_t> bytes = ReadWholeFile(file);
  const FileCheck result = check(bytes, file.name());
  if (result.fault.empty()) return result.variables;
  ShowFault(result.fault);
  return std::nullopt;
}

WarningSink KeepingWarnings(std::vector<std::string>& kept) {
  return [&kept](std::string_view warning) {
    WarnOnConsole(warning);
    kept.emplace_back(warning);
  };
}

void EndSend(const tilink::Link& link, const SendReport& report, std::string_view fileName,
             const std::vector<std::string>& warnings) {
  std::string line = report.FinalLine();
  if (warnings.empty()) {
    kit::ShowFinal(line);
  } else if (link.stopped()) {
    // The key that stopped the send is the selector's: the warnings go
    // into the final line instead of a box that would take it.
    std::string all;
    for (const std::string& warning : warnings) all += (all.empty() ? "" : ", ") + warning;
    kit::ShowFinal(line + "; header warnings: " + all);
  } else {
    ShowWarnings(fileName, warnings);
    kit::ShowFinal(line);
  }
}

}  // namespace transfer

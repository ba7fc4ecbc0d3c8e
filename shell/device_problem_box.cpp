#include "shell/device_problem_box.h"

#include <algorithm>

#include "kit/screen_kit.h"
#include "console/console.h"
#include "shell/config.h"

namespace shell {

namespace {

constexpr int kLeft = 6, kRight = 73, kTop = 8;
constexpr int kLastRow = 21;  // the frame and its shadow stay clear of row 25
constexpr size_t kTextWidth = kRight - kLeft + 1 - 2;  // a blank either side

// `text` cut at blanks into lines of at most `width` characters; a word
// longer than that is cut where it must be.
void Wrap(const std::string& text, size_t width, std::vector<std::string>& lines) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.size(), start + width);
    if (end < text.size()) {
      const size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > start) end = blank;
    }
    lines.push_back(text.substr(start, end - start));
    start = end;
    while (start < text.size() && text[start] == ' ') ++start;
  }
}

void ShowOnBottomRow(const std::string& line) {
  platform::Screen& screen = platform::TheConsole().screen();
  const int row = screen.height() - 1;
  for (int col = 0; col < screen.width(); ++col) {
    const size_t at = static_cast<size_t>(col);
    screen.Put(col, row, at < line.size() ? static_cast<uint8_t>(line[at]) : ' ', 0x4F);
  }
  platform::TheConsole().Present(true);
}

}  // namespace

std::vector<std::string> DeviceProblemLines(const platform::DeviceProblem& problem) {
  std::vector<std::string> lines;
  for (const std::string* part : {&problem.device, &problem.reason, &problem.fix}) {
    Wrap(*part, kTextWidth, lines);
  }
  return lines;
}

void ShowDeviceProblem(const platform::DeviceProblem& problem) {
  if (problem.device == kConfigFileName) {
    ShowOnBottomRow(problem.device + " " + problem.reason + ": " + problem.fix);
    return;
  }
  platform::Console& console = platform::TheConsole();
  const int left = console.windowLeft(), top = console.windowTop();
  const int right = console.windowRight(), bottom = console.windowBottom();
  const int col = console.cursorColumn(), row = console.cursorRow();
  const uint8_t attr = console.attribute();

  std::vector<std::string> lines = DeviceProblemLines(problem);
  lines.resize(std::min<size_t>(lines.size(), kLastRow - kTop + 1));
  kit::OpenBox({kLeft, kTop, kRight, kTop + static_cast<int>(lines.size()) - 1}, kit::palette::kProblem);
  for (size_t i = 0; i < lines.size(); ++i) {
    console.MoveCursor(2, static_cast<int>(i) + 1);
    kit::SetColors(i == 0 ? kit::palette::kProblemTitle : kit::palette::kProblem);
    console.WriteText(lines[i]);
  }

  console.SetWindow(left, top, right, bottom);
  console.MoveCursor(col, row);
  console.SetAttribute(attr);
  console.Present(true);
}

void ShowDeviceProblemsInBoxes() { platform::SetDeviceProblemHandler(ShowDeviceProblem); }

}  // namespace shell

#include "shell/main_screen.h"

#include <string>

#include "kit/screen_kit.h"
#include "console/console.h"

namespace shell {

namespace {

constexpr int kInnerWidth = 75;

std::string FrameRow(char left, char fill, char right) {
  return std::string(1, left) + std::string(kInnerWidth, fill) + std::string(1, right);
}

// The legend after the title: plain parts in 7 on 0, the key letters in
// 0 on 7.
constexpr const char* kLegend[] = {" F1-", "S", "end    F2-", "R", "ecv    F3-", "C", "onvert   F4-",
                                   "E",    "ditor  F5-", "U", "til  F10-E", "x", "it"};

}  // namespace

void DrawMainScreen() {
  platform::SetWindow(1, 1, 80, 25);
  platform::ClearWindow();
  kit::ColorLine(kit::palette::kMainFrame, FrameRow('\xC9', '\xCD', '\xBB'));
  for (int row = 2; row <= 4; ++row) kit::ColorLine(kit::palette::kMainFrame, FrameRow('\xBA', ' ', '\xBA'));
  kit::ColorLine(kit::palette::kMainFrame, FrameRow('\xC8', '\xCD', '\xBC'));
  kit::WriteAt(kit::palette::kBright, 2, 2, " QUILLON :");
  bool reverse = false;
  for (const char* part : kLegend) {
    kit::SetColors(reverse ? kit::palette::kLegendKey : kit::palette::kLegend);
    platform::WriteText(part);
    reverse = !reverse;
  }
}

}  // namespace shell

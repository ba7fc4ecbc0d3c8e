#include "kit/screen_kit.h"

#include <algorithm>

#include "console/console.h"
#include "console/keys.h"
#include "platform/utf8.h"
#include "kit/menus.h"
#include "kit/status_row.h"

using namespace platform;

namespace kit {

namespace {
constexpr uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC;
constexpr uint8_t kHorizontal = 0xCD, kVertical = 0xBA;
constexpr int kScreenColumns = 80, kScreenRows = 25;
}  // namespace

void SetColors(Colors colors) {
  SetTextColor(colors.text);
  SetBackground(colors.background);
}

void WriteAt(Colors colors, int column, int row, std::string_view s) {
  SetColors(colors);
  MoveCursor(column, row);
  WriteText(s);
}

void WriteNameAt(Colors colors, int column, int row, std::string_view s) {
  SetColors(colors);
  MoveCursor(column, row);
  WriteUtf8(s);
}

void ColorLine(LineColors colors, std::string_view s) {
  SetBackground(colors.background);
  for (char c : s) {
    uint8_t byte = static_cast<uint8_t>(c);
    SetTextColor(byte < 0x80 ? colors.low : colors.high);
    WriteChar(byte);
  }
  NewLine();
}

static void HorizontalEdge(uint8_t left, uint8_t right, int w) {
  WriteChar(left);
  for (int i = 0; i < w - 2; ++i) WriteChar(kHorizontal);
  WriteChar(right);
}

void DrawFrame(Colors colors, int width, int height) {
  int w = width - 1, h = height - 1;
  SetColors(colors);
  MoveCursor(1, 1);
  HorizontalEdge(kTopLeft, kTopRight, w);
  for (int row = 2; row <= h - 1; ++row) {
    MoveCursor(1, row);
    WriteChar(kVertical);
    MoveCursor(w, row);
    WriteChar(kVertical);
  }
  MoveCursor(1, h);
  HorizontalEdge(kBottomLeft, kBottomRight, w);
  MoveCursor(2, 2);
}

void OpenBox(Area a, Colors colors) {
  // The frame is drawn in a window one larger on every side, so that its
  // right and bottom edges never wrap or scroll; a box too close to the edge
  // of the screen gets no frame.
  bool fits = a.left - 1 >= 1 && a.top - 1 >= 1 && a.right + 4 <= kScreenColumns && a.bottom + 4 <= kScreenRows;
  if (fits) {
    SetWindow(a.left - 1, a.top - 1, a.right + 4, a.bottom + 4);
    DrawFrame(colors, a.right - a.left + 4, a.bottom - a.top + 4);
  }
  SetWindow(a.left, a.top, a.right, a.bottom);
  SetColors(colors);
  ClearWindow();
}

void OpenNameBox(std::string_view title) {
  OpenBox(boxes::kName, palette::kDialog);
  WriteText(title);
  NewLine();
}

TwoLines BreakInTwo(std::string_view text, size_t width) {
  if (platform::Utf8Count(text) <= width) return {std::string(text), ""};
  const std::string_view head = platform::Utf8Head(text, width);
  const size_t blank = head.rfind(' ');
  const size_t cut = blank == std::string_view::npos || blank == 0 ? head.size() : blank;
  std::string_view rest = text.substr(cut);
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return {std::string(text.substr(0, cut)), std::string(platform::Utf8Head(rest, width))};
}

void DrawMessage(std::string_view text) {
  constexpr size_t kMost = 74;
  const TwoLines lines = BreakInTwo(text, kMost);
  const size_t longest = std::max(platform::Utf8Count(lines.first), platform::Utf8Count(lines.second));
  const int width = static_cast<int>(longest) + 4;
  const int left = (kScreenColumns - width) / 2 + 1;
  OpenBox({left, 10, left + width - 1, 12}, palette::kNotice);
  SetColors(palette::kBright);
  WriteText(" ");
  platform::WriteUtf8(lines.first);
  if (!lines.second.empty()) {
    MoveCursor(2, 2);
    platform::WriteUtf8(lines.second);
  }
  ParkCursor();
}

uint8_t TakeKey() {
  WaitForKey();
  const uint8_t code = ReadKeyCode();
  if (code == 0) ReadKeyCode();
  return code;
}

void Tell(std::string_view text) {
  DrawMessage(text);
  TakeKey();
}

bool AskYes(std::string_view question) {
  DrawMessage(question);
  for (;;) {
    const uint8_t key = TakeKey();
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N' || key == 0x1B) return false;
  }
}

void ParkCursor() {
  SetColors(palette::kHidden);
  SetWindow(2, 3, 3, 3);
  TheConsole().HideCursorHere();
}

CoveredCells::CoveredCells(int left, int top, int right, int bottom)
    : left_(left), top_(top), right_(right), bottom_(bottom) {
  const Screen& screen = TheConsole().screen();
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) cells_.push_back(screen.At(col - 1, row - 1));
}

CoveredCells::~CoveredCells() {
  Screen& screen = TheConsole().screen();
  size_t at = 0;
  for (int row = top_; row <= bottom_; ++row)
    for (int col = left_; col <= right_; ++col) screen.Set(col - 1, row - 1, cells_[at++]);
}

CoveredCells CoveredByBox(Area a) { return CoveredCells(a.left - 1, a.top - 1, a.right + 1, a.bottom + 1); }

static void DrawMenu(const Menu& menu, int choice) {
  int n = static_cast<int>(menu.items.size());
  OpenBox(boxes::Menu(n), palette::kBright);
  NewLine();
  WriteText(menu.title);
  NewLine();
  SetColors(palette::kPlain);
  NewLine();
  for (int i = 0; i < 51; ++i) WriteChar(kHorizontal);
  NewLine();
  for (int i = 1; i <= n; ++i) {
    WriteAt(i == choice ? palette::kMenuBar : palette::kBright, 3, i + 5, menu.items[i - 1]);
  }
}

int ChoiceMenu(MenuId menuId) {
  const Menu& menu = MenuOf(menuId);
  int n = static_cast<int>(menu.items.size());
  int choice = 1;
  for (;;) {
    DrawMenu(menu, choice);
    ShowHint(menu.hints[choice - 1]);
    ParkCursor();
    WaitForKey();
    uint8_t code = ReadKeyCode();
    if (code == scan::kUp) --choice;
    if (code == scan::kDown) ++choice;
    if (choice > n) choice = 1;
    if (choice == 0) choice = n;
    if (code == 0x1B) {
      choice = 0;
      break;
    }
    if (code == 0x0D) break;
  }
  ShowStatus("");  // the hint belongs to the bar
  return choice == n ? 0 : choice;
}

void ErrorBeep() {
  SpeakerOn(1000);
  DelayMs(100);
  SpeakerOff();
}

SplitName SplitFileName(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot == std::string_view::npos ? name.size() : dot);
  std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  return SplitName{platform::Utf8Fit(base, 8), platform::Utf8Fit(extension, 3)};
}

}  // namespace kit

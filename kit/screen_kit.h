// The screen routines that give the program its look: frames, framed boxes
// that become the output window, coloured lines, pick-list menus, the error
// beep and the 8+3 name splitter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/menus.h"
#include "kit/palette.h"
#include "console/screen.h"

namespace kit {

void SetColors(Colors colors);
void WriteAt(Colors colors, int column, int row, std::string_view s);
// The same for a text holding file or directory names, which are UTF-8.
void WriteNameAt(Colors colors, int column, int row, std::string_view s);
void ColorLine(LineColors colors, std::string_view s);
void DrawFrame(Colors colors, int width, int height);
// Frames the area from one cell outside it and makes it the cleared window.
void OpenBox(Area area, Colors colors);
// The cursor to screen columns 2-3 of row 3, out of sight, in 0 on 0.
// The cells there keep what they show.
void ParkCursor();

// The cells of a screen rectangle (1-based, inclusive), kept when made and
// put back when it goes: what a box covers, frame included, shows again
// when the box closes.
class CoveredCells {
 public:
  CoveredCells(int left, int top, int right, int bottom);
  ~CoveredCells();
  CoveredCells(const CoveredCells&) = delete;
  CoveredCells& operator=(const CoveredCells&) = delete;

 private:
  int left_, top_, right_, bottom_;
  std::vector<platform::Cell> cells_;
};
// What the box OpenBox draws for this area covers.
CoveredCells CoveredByBox(Area area);
// The blue box that asks for a name (columns 30-50, rows 10-13) with its
// title on the first line; the cursor waits on the second for
// platform::ReadName.
void OpenNameBox(std::string_view title);
// A UTF-8 text as at most two lines of `width` characters, the first broken
// after its last blank that fits; the second cut to the width.
struct TwoLines {
  std::string first, second;
};
TwoLines BreakInTwo(std::string_view text, size_t width);
// A box in the middle of the screen, yellow frame on black, holding the text
// (UTF-8) on one line of at most 74 characters, or two.
void DrawMessage(std::string_view text);
// Waits for a key and takes it, both codes of an extended one, so that it
// does not act behind the box it answered; gives its first code.
uint8_t TakeKey();
// The message until a key.
void Tell(std::string_view text);
// The question until Y (true), N or Esc (false).
bool AskYes(std::string_view question);
// Shows the menu; 0 for Esc or "Return", else the number of the picked
// item (1 for the first).
int ChoiceMenu(MenuId menu);
void ErrorBeep();

struct SplitName {
  std::string base;       // exactly 8 characters (UTF-8)
  std::string extension;  // exactly 3 characters
};
SplitName SplitFileName(std::string_view name);

}  // namespace kit

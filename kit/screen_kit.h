// The screen routines that give the program its look: frames, framed boxes
// that become the output window, coloured lines, pick-list menus, the error
// beep and the 8+3 name splitter.
#pragma once

#include <string>
#include <string_view>

namespace kit {

void SetColors(int text, int background);
void WriteAt(int text, int background, int column, int row, std::string_view s);
// The same for a text holding file or directory names, which are UTF-8.
void WriteNameAt(int text, int background, int column, int row, std::string_view s);
void ColorLine(int lowColor, int highColor, int background, std::string_view s);
void DrawFrame(int text, int background, int width, int height);
void OpenBox(int left, int top, int right, int bottom, int text, int background);
void ParkCursor();
// The blue box that asks for a name (columns 30-50, rows 10-13) with its
// title on the first line; the cursor waits on the second for
// platform::ReadName.
void OpenNameBox(std::string_view title);
// Shows menu 1 (OPTION), 2 (SEND), 3 (RECEIVE) or 4 (CONVERT); 0 for Esc or
// "Return", else the number of the picked item.
int ChoiceMenu(int menu);
void ErrorBeep();

struct SplitName {
  std::string base;       // exactly 8 characters (UTF-8)
  std::string extension;  // exactly 3 characters
};
SplitName SplitFileName(std::string_view name);

}  // namespace kit

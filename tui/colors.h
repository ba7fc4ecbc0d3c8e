// Colour tables, one flat table per kind of view. An attribute byte is as
// on the PC text screen: bits 0-3 text colour, 4-6 background, 7 blink.
#pragma once

#include <cstdint>

namespace tui {

struct MenuColors {
  uint8_t normal, disabled, shortcut;
  uint8_t selected, selectedDisabled, selectedShortcut;
};

// The status line uses the same six entries as the menus.
using StatusColors = MenuColors;

struct DesktopColors {
  uint8_t background;
  uint8_t pattern;  // the cp437 glyph the empty desktop is filled with
};

// Every colour a window and the views inside it use. Windows come in a few
// schemes (blue for editors, cyan, grey for dialogs); the views inside take
// their colours from the scheme of the window they are in.
struct WindowColors {
  uint8_t framePassive, frameActive, frameIcon, frameDragging;
  uint8_t scrollPage, scrollIcons;
  uint8_t text, selectedText;  // plain interior text and its selection
  uint8_t labelNormal, labelFocused, labelShortcut;
  uint8_t buttonNormal, buttonDefault, buttonFocused, buttonDisabled, buttonShortcut, buttonShadow;
  uint8_t checkNormal, checkFocused, checkShortcut;
  uint8_t inputText;  // what an input line's text is written in (also the calculator display)
  uint8_t inputFocused, inputSelection, inputArrows;
  uint8_t historyArrow, historySides;
  uint8_t listNormal, listFocused, listSelected;
  uint8_t infoText;
};

enum class Scheme : uint8_t { kBlue, kCyan, kGray };

const MenuColors& MenuColorTable();
const StatusColors& StatusColorTable();
const DesktopColors& DesktopColorTable();
const WindowColors& WindowColorTable(Scheme scheme);

}  // namespace tui

// Events of the window framework and the translation of platform input.
//
// Keys are 16-bit codes in the PC BIOS form (scan code high, character low)
// with the shift state beside them. A few combinations get codes of the
// framework's own, and a few keys that common terminals cannot deliver have
// alternatives (see TranslateKey).
#pragma once

#include <cstdint>

#include "console/keys.h"
#include "tui/geometry.h"

namespace tui {

namespace key {
inline constexpr uint16_t kAltSpace = 0x0200;
inline constexpr uint16_t kCtrlIns = 0x0400;
inline constexpr uint16_t kShiftIns = 0x0500;
inline constexpr uint16_t kCtrlDel = 0x0600;
inline constexpr uint16_t kShiftDel = 0x0700;
inline constexpr uint16_t kAltBackspace = 0x0800;

inline constexpr uint16_t kEsc = 0x011B;
inline constexpr uint16_t kBackspace = 0x0E08;
inline constexpr uint16_t kTab = 0x0F09;
inline constexpr uint16_t kShiftTab = 0x0F00;
inline constexpr uint16_t kEnter = 0x1C0D;
inline constexpr uint16_t kSpace = 0x3920;
inline constexpr uint16_t kF1 = 0x3B00;
inline constexpr uint16_t kF2 = 0x3C00;
inline constexpr uint16_t kF3 = 0x3D00;
inline constexpr uint16_t kF4 = 0x3E00;
inline constexpr uint16_t kF5 = 0x3F00;
inline constexpr uint16_t kF6 = 0x4000;
inline constexpr uint16_t kF10 = 0x4400;
inline constexpr uint16_t kShiftF6 = 0x5900;
inline constexpr uint16_t kCtrlF5 = 0x6200;
inline constexpr uint16_t kAltF3 = 0x6A00;
inline constexpr uint16_t kAltX = 0x2D00;
inline constexpr uint16_t kHome = 0x4700;
inline constexpr uint16_t kUp = 0x4800;
inline constexpr uint16_t kPgUp = 0x4900;
inline constexpr uint16_t kLeft = 0x4B00;
inline constexpr uint16_t kRight = 0x4D00;
inline constexpr uint16_t kEnd = 0x4F00;
inline constexpr uint16_t kDown = 0x5000;
inline constexpr uint16_t kPgDn = 0x5100;
inline constexpr uint16_t kIns = 0x5200;
inline constexpr uint16_t kDel = 0x5300;
inline constexpr uint16_t kCtrlLeft = 0x7300;
inline constexpr uint16_t kCtrlRight = 0x7400;
inline constexpr uint16_t kCtrlEnd = 0x7500;
inline constexpr uint16_t kCtrlPgDn = 0x7600;
inline constexpr uint16_t kCtrlHome = 0x7700;
inline constexpr uint16_t kCtrlPgUp = 0x8400;

// Alt+letter ('a'…'z', either case): scan code of the letter, character 0.
uint16_t AltLetter(char letter);
// The letter (lower case) of an Alt+letter code, or 0.
char LetterOfAlt(uint16_t code);
}  // namespace key

enum class EventType : uint8_t {
  kNothing,
  kKey,
  kMouseDown,
  kMouseUp,
  kMouseMove,   // with buttons held: a drag
  kMouseWheel,
  kCommand,     // goes to the focused view
  kBroadcast,   // goes to every view of a container
};

class Widget;

struct Event {
  EventType type = EventType::kNothing;
  // Keys.
  uint16_t keyCode = 0;
  uint8_t shift = platform::kShiftNone;
  char32_t text = 0;  // a typed non-ASCII character (see platform::KeyEvent)
  // Mouse: screen position (0-based), held buttons, double click, wheel
  // direction (-1 up, +1 down).
  Point where;
  uint8_t buttons = 0;
  bool doubleClick = false;
  int wheel = 0;
  // Commands and broadcasts: the command, and the widget it speaks of
  // (the scroll bar that moved, the button pressed; see cmd::).
  uint16_t command = 0;
  Widget* source = nullptr;

  uint8_t character() const { return static_cast<uint8_t>(keyCode & 0xFF); }
  // The printable character a key types, as Unicode (0 for none): the typed
  // character itself, or the glyph of a code page 437 character code.
  char32_t TypedChar() const;
  uint8_t scanCode() const { return static_cast<uint8_t>(keyCode >> 8); }
  bool IsMouse() const {
    return type == EventType::kMouseDown || type == EventType::kMouseUp ||
           type == EventType::kMouseMove || type == EventType::kMouseWheel;
  }
  bool IsKey(uint16_t code) const { return type == EventType::kKey && keyCode == code; }
  bool IsCommand(uint16_t c) const { return type == EventType::kCommand && command == c; }
  bool IsBroadcast(uint16_t c) const { return type == EventType::kBroadcast && command == c; }
  // Marks the event handled: nobody after sees it.
  void Handled() { type = EventType::kNothing; }

  static Event Key(uint16_t code, uint8_t shift = platform::kShiftNone);
  static Event Command(uint16_t command, Widget* source = nullptr);
  static Event Broadcast(uint16_t command, Widget* source = nullptr);
};

// The framework's key code for a platform key event: the six own codes
// (Alt+Space, Ctrl+Ins, Shift+Ins, Ctrl+Del, Shift+Del, Alt+Backspace),
// Shift+Tab as 0x0F00, and the alternatives for keys terminals keep for
// themselves: Ctrl+W = Alt+F3, Ctrl+X = Shift+Del, Ctrl+C = Ctrl+Ins,
// Ctrl+V = Shift+Ins, Ctrl+Z = Alt+Backspace. Everything else unchanged.
uint16_t TranslateKey(const platform::KeyEvent& key);

// A platform input event as a framework event (kNothing for resizes).
Event TranslateInput(const platform::InputEvent& input);

}  // namespace tui

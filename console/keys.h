// Keyboard and mouse events as the rest of the program sees them.
//
// A key is a 16-bit code in the PC BIOS form: scan code in the high byte,
// character (code page 437) in the low byte, 0 for keys without a character.
// The shell reads keys the DOS way (a character, or 0 then the scan code);
// the window framework reads the whole code with the shift state.
#pragma once

#include <cstdint>

namespace platform {

enum ShiftState : uint8_t {
  kShiftNone = 0,
  kShift = 1,
  kCtrl = 2,
  kAlt = 4,
};

// Scan codes (high byte of a key code) of the keys the program uses.
namespace scan {
inline constexpr uint8_t kEsc = 0x01;
inline constexpr uint8_t kBackspace = 0x0E;
inline constexpr uint8_t kTab = 0x0F;
inline constexpr uint8_t kEnter = 0x1C;
inline constexpr uint8_t kSpace = 0x39;
inline constexpr uint8_t kF1 = 0x3B;
inline constexpr uint8_t kF2 = 0x3C;
inline constexpr uint8_t kF3 = 0x3D;
inline constexpr uint8_t kF4 = 0x3E;
inline constexpr uint8_t kF5 = 0x3F;
inline constexpr uint8_t kF6 = 0x40;
inline constexpr uint8_t kF7 = 0x41;
inline constexpr uint8_t kF8 = 0x42;
inline constexpr uint8_t kF9 = 0x43;
inline constexpr uint8_t kF10 = 0x44;
inline constexpr uint8_t kHome = 0x47;
inline constexpr uint8_t kUp = 0x48;
inline constexpr uint8_t kPgUp = 0x49;
inline constexpr uint8_t kLeft = 0x4B;
inline constexpr uint8_t kRight = 0x4D;
inline constexpr uint8_t kEnd = 0x4F;
inline constexpr uint8_t kDown = 0x50;
inline constexpr uint8_t kPgDn = 0x51;
inline constexpr uint8_t kIns = 0x52;
inline constexpr uint8_t kDel = 0x53;
inline constexpr uint8_t kShiftF1 = 0x54;  // Shift+F1 … Shift+F10: 0x54 … 0x5D
inline constexpr uint8_t kCtrlF1 = 0x5E;   // Ctrl+F1 … Ctrl+F10: 0x5E … 0x67
inline constexpr uint8_t kAltF1 = 0x68;    // Alt+F1 … Alt+F10: 0x68 … 0x71
inline constexpr uint8_t kCtrlLeft = 0x73;
inline constexpr uint8_t kCtrlRight = 0x74;
inline constexpr uint8_t kCtrlEnd = 0x75;
inline constexpr uint8_t kCtrlPgDn = 0x76;
inline constexpr uint8_t kCtrlHome = 0x77;
inline constexpr uint8_t kCtrlPgUp = 0x84;
inline constexpr uint8_t kF11 = 0x85;
inline constexpr uint8_t kF12 = 0x86;
inline constexpr uint8_t kCtrlUp = 0x8D;
inline constexpr uint8_t kCtrlDown = 0x91;
inline constexpr uint8_t kCtrlIns = 0x92;
inline constexpr uint8_t kCtrlDel = 0x93;
inline constexpr uint8_t kAltBackspace = 0x0E;  // with char 0 and kAlt
}  // namespace scan

inline constexpr uint16_t MakeKeyCode(uint8_t scanCode, uint8_t character) {
  return static_cast<uint16_t>(scanCode << 8 | character);
}

// Scan code of Alt+letter ('a'…'z' or 'A'…'Z'), 0 for anything else.
uint8_t AltLetterScanCode(char letter);
// The letter of an Alt+letter scan code, or 0.
char LetterOfAltScanCode(uint8_t scanCode);

struct KeyEvent {
  uint16_t code = 0;  // scan << 8 | character
  uint8_t shift = kShiftNone;
  // The character typed, when it is not ASCII: code page 437 cannot hold
  // every character, so a key of one it lacks has code 0 and only this.
  char32_t text = 0;

  uint8_t character() const { return static_cast<uint8_t>(code & 0xFF); }
  uint8_t scanCode() const { return static_cast<uint8_t>(code >> 8); }
};

struct MouseEvent {
  enum Action : uint8_t { kPress, kRelease, kMove, kWheelUp, kWheelDown };
  Action action = kPress;
  int x = 0;  // 0-based terminal column
  int y = 0;  // 0-based terminal row
  uint8_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle (held buttons)
  uint8_t shift = kShiftNone;
  bool doubleClick = false;
};

struct InputEvent {
  enum Type : uint8_t {
    kKey,
    kMouse,
    kResize,  // the terminal changed size; redraw
    kBreak,   // Ctrl+C (Ctrl+Break on the PC)
  };
  Type type = kKey;
  KeyEvent key;
  MouseEvent mouse;

  static InputEvent Key(uint16_t code, uint8_t shift = kShiftNone) {
    InputEvent e;
    e.type = kKey;
    e.key.code = code;
    e.key.shift = shift;
    return e;
  }
  static InputEvent Char(uint8_t c) { return Key(c); }
  // A typed non-ASCII character: its code page 437 byte, if it has one, in
  // the code, and the character itself beside it.
  static InputEvent Text(char32_t ch);
  static InputEvent Mouse(const MouseEvent& m) {
    InputEvent e;
    e.type = kMouse;
    e.mouse = m;
    return e;
  }
  static InputEvent Of(Type t) {
    InputEvent e;
    e.type = t;
    return e;
  }
};

}  // namespace platform

#include <gtest/gtest.h>

#include "tui/events.h"

namespace {

using platform::KeyEvent;
using namespace platform;

struct KeyCase {
  uint16_t code;
  uint8_t shift;
  uint16_t expected;
  const char* what;
};

TEST(TranslateKey, FrameworkCodesAlternativesAndPlainKeys) {
  const KeyCase cases[] = {
      {MakeKeyCode(scan::kSpace, 0), kAlt, 0x0200, "Alt+Space"},
      {MakeKeyCode(scan::kSpace, ' '), kAlt, 0x0200, "Alt+Space with its character"},
      {MakeKeyCode(scan::kCtrlIns, 0), kCtrl, 0x0400, "Ctrl+Ins"},
      {MakeKeyCode(scan::kIns, 0), kShift, 0x0500, "Shift+Ins"},
      {MakeKeyCode(scan::kCtrlDel, 0), kCtrl, 0x0600, "Ctrl+Del"},
      {MakeKeyCode(scan::kDel, 0), kShift, 0x0700, "Shift+Del"},
      {MakeKeyCode(scan::kBackspace, 0), kAlt, 0x0800, "Alt+Backspace"},
      {MakeKeyCode(scan::kTab, 0), kShift, 0x0F00, "Shift+Tab"},
      {MakeKeyCode(0x11, 0x17), kCtrl, 0x6A00, "Ctrl+W stands for Alt+F3"},
      {MakeKeyCode(0x2D, 0x18), kCtrl, 0x0700, "Ctrl+X stands for Shift+Del"},
      {MakeKeyCode(0x2E, 0x03), kCtrl, 0x0400, "Ctrl+C stands for Ctrl+Ins"},
      {MakeKeyCode(0x2F, 0x16), kCtrl, 0x0500, "Ctrl+V stands for Shift+Ins"},
      {MakeKeyCode(0x2C, 0x1A), kCtrl, 0x0800, "Ctrl+Z stands for Alt+Backspace"},
      {MakeKeyCode(scan::kDel, 0xE0), kShiftNone, 0x5300, "grey Del"},
      {MakeKeyCode(scan::kIns, 0xE0), kShift, 0x0500, "grey Shift+Ins"},
      {0x3C00, kShiftNone, 0x3C00, "F2"},
      {0x6A00, kAlt, 0x6A00, "Alt+F3"},
      {0x6200, kCtrl, 0x6200, "Ctrl+F5"},
      {0x5900, kShift, 0x5900, "Shift+F6"},
      {0x2D00, kAlt, 0x2D00, "Alt+X"},
      {0x1C0D, kShiftNone, 0x1C0D, "Enter"},
      {0x0E08, kShiftNone, 0x0E08, "Backspace"},
      {0x011B, kShiftNone, 0x011B, "Esc"},
      {0x1E61, kShiftNone, 0x1E61, "a"},
      {0x4B00, kShift, 0x4B00, "Shift+Left keeps its code"},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(tui::TranslateKey(KeyEvent{c.code, c.shift}), c.expected) << c.what;
}

TEST(TranslateInput, MouseActionsBecomeFrameworkEvents) {
  struct Case {
    MouseEvent::Action action;
    tui::EventType type;
    int wheel;
  };
  const Case cases[] = {
      {MouseEvent::kPress, tui::EventType::kMouseDown, 0},
      {MouseEvent::kRelease, tui::EventType::kMouseUp, 0},
      {MouseEvent::kMove, tui::EventType::kMouseMove, 0},
      {MouseEvent::kWheelUp, tui::EventType::kMouseWheel, -1},
      {MouseEvent::kWheelDown, tui::EventType::kMouseWheel, 1},
  };
  for (const Case& c : cases) {
    MouseEvent m;
    m.action = c.action;
    m.x = 7;
    m.y = 3;
    m.buttons = 1;
    m.doubleClick = true;
    tui::Event e = tui::TranslateInput(InputEvent::Mouse(m));
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(e.wheel, c.wheel);
    EXPECT_EQ(e.where, (tui::Point{7, 3}));
    EXPECT_TRUE(e.doubleClick);
  }
}

TEST(AltLetter, RoundTripsEveryLetter) {
  for (char c = 'a'; c <= 'z'; ++c) {
    uint16_t code = tui::key::AltLetter(c);
    EXPECT_EQ(code & 0xFF, 0);
    EXPECT_EQ(tui::key::LetterOfAlt(code), c);
    EXPECT_EQ(tui::key::AltLetter(static_cast<char>(c - 'a' + 'A')), code);
  }
  EXPECT_EQ(tui::key::kAltX, tui::key::AltLetter('x'));
}

}  // namespace

/*
 * Drives a console through a scripted terminal and checks both sides of it: the cells, cursor and
 * attribute that writes leave behind, and the keys or names that reads give back. Tests of reading
 * queue their input on `terminal` first and then call `console`, so a read that blocks finds its
 * keys already there. Screen positions count from 1, while the cursor counts from the window's own
 * corner. The end of input comes out as a ProgramExit, or, where the owner has set an end handler
 * that returns, as a refused read.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/program_exit.h"
#include "support/console_fixture.h"

using namespace platform;

namespace {

class ConsoleOps : public testing_support::ConsoleTest {};

TEST_F(ConsoleOps, WritesWrapAtTheRightEdgeAndScrollBelowTheLastRow) {
  console.SetWindow(10, 5, 12, 6);  // 3 × 2
  console.WriteText("abcdefg");
  // "abc" / "def" were written, then "g" scrolled the window up.
  EXPECT_EQ(Row(5, 10, 12), "def");
  // The row scrolled in holds blanks behind the g. Cursor row 2 is the window's second row, which
  // is row 6 of the screen.
  EXPECT_EQ(Row(6, 10, 12), "g  ");
  EXPECT_EQ(console.cursorRow(), 2);
  EXPECT_EQ(Row(5, 9, 9), " ");  // nothing outside the window
}

TEST_F(ConsoleOps, InvalidWindowsAndCursorPositionsAreIgnored) {
  console.SetWindow(5, 5, 10, 10);
  // Left 10 lies beyond right 5, and column 81 of the next call lies beyond an 80-column screen.
  // Both calls are dropped whole, so the left edge stays at 5.
  console.SetWindow(10, 5, 5, 10);
  console.SetWindow(1, 1, 81, 25);
  EXPECT_EQ(console.windowLeft(), 5);
  console.MoveCursor(3, 3);
  // The window 5 to 10 is six columns wide, so column 7 is one too far and the cursor stays where
  // the valid move put it.
  console.MoveCursor(7, 1);
  EXPECT_EQ(console.cursorColumn(), 3);
  EXPECT_EQ(console.cursorRow(), 3);
}

TEST_F(ConsoleOps, ColorsAboveFifteenBlink) {
  console.SetBackground(1);
  // 14 + 16 keeps 14 as the foreground and turns the 16 into the blink bit 0x80; with background 1
  // as 0x10 the attribute is 0x9E.
  console.SetTextColor(14 + 16);
  EXPECT_EQ(console.attribute(), 0x80 | 0x10 | 14);
  // A colour below 16 takes the blink bit away again but leaves the background alone.
  console.SetTextColor(7);
  EXPECT_EQ(console.attribute(), 0x17);
}

TEST_F(ConsoleOps, ControlBytesAreDrawnAsGlyphs) {
  // Seven bytes fill columns 1 to 7, so the carriage return is the glyph in column 5. Row 1 still
  // holds the cursor because neither it nor the line feed moved anything.
  console.WriteText(std::string("\x1b[2J\r\n\x07", 7));
  EXPECT_EQ(CharAt(1, 1), 0x1B);
  EXPECT_EQ(CharAt(5, 1), 0x0D);
  EXPECT_EQ(console.cursorRow(), 1);
}

TEST_F(ConsoleOps, WriteNumberRightAlignsAndNeverCuts) {
  // The width is a minimum: 42 is padded to five columns, -123456 takes its seven despite the 3,
  // and 7 takes one. That makes 13 columns, then two untouched blanks.
  console.WriteNumber(42, 5);
  console.WriteNumber(-123456, 3);
  console.WriteNumber(7, 0);
  EXPECT_EQ(Row(1, 1, 15), "   42-1234567  ");
}

TEST_F(ConsoleOps, ExtendedKeysComeAsZeroThenTheScanCode) {
  terminal.PushKey(MakeKeyCode(scan::kF1, 0));
  terminal.PushKey('a');
  // The zero tells the caller that a scan code follows. The console holds that code back, and it
  // must come out before the 'a' queued behind it.
  EXPECT_EQ(console.ReadKeyCode(), 0);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKeyCode(), scan::kF1);
  EXPECT_EQ(console.ReadKeyCode(), 'a');
}

TEST_F(ConsoleOps, KeysReadTheDosWayAreCodePageBytes) {
  // The € has no code page byte and is stepped over. If it came as 0, a caller would take the next
  // byte for a scan code.
  terminal.PushTypedAhead({InputEvent::Text(U'€'), InputEvent::Text(U'é'), InputEvent::Char('x')});
  EXPECT_EQ(console.ReadKeyCode(), 0x82) << "a character with a byte comes as that byte";
  EXPECT_EQ(console.ReadKeyCode(), 'x') << "one without is not seen at all";
}

TEST_F(ConsoleOps, KeyWaitingLeavesTheKeyWaiting) {
  terminal.PushTypedAhead({InputEvent::Char('x')});
  console.WaitForKey();
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKeyCode(), 'x');
  EXPECT_FALSE(console.KeyWaiting());
}

TEST_F(ConsoleOps, ReadLineEditsAndIgnoresExtendedKeys) {
  terminal.PushText("abX");
  terminal.PushKey(0x08);
  terminal.PushKey(MakeKeyCode(scan::kLeft, 0));
  // The line is "abc" by now (Backspace took the X, Left did nothing); Esc empties it and "de"
  // starts it anew. The literal is split because d and e would otherwise count as hex digits of
  // the escape.
  terminal.PushText("c\x1b" "de\r");
  EXPECT_EQ(console.ReadLine(), "de");
  EXPECT_EQ(Row(1, 1, 5), "de   ");
  EXPECT_EQ(console.cursorRow(), 2);
}

TEST_F(ConsoleOps, ReadNameGivesUtf8AndErasesWholeCharacters) {
  terminal.PushUtf8("r\xc3\xa9p\xe2\x82\xac");  // é has a code page byte, € none
  terminal.PushKey(0x82);                     // é as the key of a code page character
  terminal.PushKey(0x08);                     // takes that é, two bytes
  terminal.PushKey(0x08);                     // and the €, three
  terminal.PushKey(MakeKeyCode(scan::kLeft, 0));
  terminal.PushUtf8("\xc5\x82\r");
  // Before the Backspaces the name is r, é, p, €, é. Each one takes a whole character, where
  // removing single bytes would leave broken UTF-8; ł then follows the p.
  EXPECT_EQ(console.ReadName(), "r\xc3\xa9p\xc5\x82");
  EXPECT_EQ(ShownRow(1, 1, 6), "répł  ");
  EXPECT_EQ(console.cursorRow(), 2);
}

// A filled-in name: Enter takes it, a typed character replaces it, Backspace
// and Esc edit it, and Esc on an empty line leaves the prompt.
TEST_F(ConsoleOps, ReadNameStartsWithTheNameOfferedAndEscOnAnEmptyLineLeaves) {
  struct Case {
    std::string keys;
    // An empty string is a name entered as empty, by Esc and then Enter. No value means the prompt
    // was left, by Esc on a line that was already empty.
    std::optional<std::string> name;
    std::string shown;  // row 1, columns 1-8, afterwards
  };
  const Case cases[] = {
      {"\r", "hello", "hello   "},
      {"n\r", "n", "n       "},
      {"\b\r", "hell", "hell    "},
      {"\b\bp\r", "help", "help    "},
      {"\x1b" "new\r", "new", "new     "},
      {"\x1b\r", "", "        "},
      {"\x1b\x1b", std::nullopt, "        "},
      {"ab\x1b\x1b", std::nullopt, "        "},
  };
  for (const Case& c : cases) {
    // Window and cursor go back to the start, so that row 1 and cursor row 2 hold for every case.
    console.SetWindow(1, 1, 80, 25);
    console.ClearWindow();
    terminal.PushText(c.keys);
    EXPECT_EQ(console.ReadName("hello"), c.name) << c.keys;
    EXPECT_EQ(Row(1, 1, 8), c.shown) << c.keys;
    EXPECT_EQ(console.cursorRow(), 2) << c.keys;
    // A key left over here would be read as the first key of the next case.
    EXPECT_TRUE(terminal.scriptEmpty()) << c.keys;
  }
  terminal.PushText("\x1b");
  EXPECT_EQ(console.ReadName(), std::nullopt);  // nothing offered, nothing typed
}

TEST_F(ConsoleOps, ReadLineStopsAt126Characters) {
  terminal.PushText(std::string(130, 'q') + "\r");
  EXPECT_EQ(console.ReadLine(), std::string(126, 'q'));
}

TEST_F(ConsoleOps, CtrlBreakWritesCaretCAndEndsWith255) {
  terminal.Push(InputEvent::Of(InputEvent::kBreak));
  try {
    // WaitForKey takes no key itself, yet it must act on a break, which is an event of its own and
    // not a key code.
    console.WaitForKey();
    FAIL() << "no exit";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 255);
  }
  EXPECT_EQ(Row(1, 1, 3), "^C ");
  EXPECT_EQ(console.cursorRow(), 2);
}

// The console decides nothing about the program's end: it tells its owner,
// once, and where the owner lets it go on, a read finds no key (and one that
// must wait for a key is refused).
TEST_F(ConsoleOps, AnEndIsToldToTheOwnerOnceAndThenNoKeyComes) {
  using Make = void (*)(testing_support::HookedTerminal&);
  struct Case {
    const char* name;
    Make make;
    EndRequest request;
  };
  const Case cases[] = {
      {"Ctrl+C", [](testing_support::HookedTerminal& t) { t.Push(InputEvent::Of(InputEvent::kBreak)); },
       EndRequest::kBreak},
      {"terminal gone", [](testing_support::HookedTerminal& t) { t.Hang(); }, EndRequest::kTerminalGone},
  };
  for (const Case& c : cases) {
    // An end stays with its console for good, so each case needs a new one in place of the
    // fixture's.
    testing_support::InstalledConsole own;
    std::vector<EndRequest> told;
    own.console.SetEndHandler([&told](EndRequest request) { told.push_back(request); });
    c.make(own.terminal);
    own.terminal.PushText("x");  // never read: it comes after the end
    // The handler returned, so there is no ProgramExit; but no key can come any more, and waiting
    // for one is an error of the caller.
    EXPECT_THROW(own.console.WaitForKey(), std::logic_error) << c.name;
    EXPECT_FALSE(own.console.KeyWaiting()) << c.name;
    InputEvent event;
    EXPECT_FALSE(own.console.NextEvent(event, 0)) << c.name;
    EXPECT_THROW(own.console.ReadLine(), std::logic_error) << c.name;
    EXPECT_EQ(own.console.endRequest(), c.request) << c.name;
    // Four calls met the end, and the owner heard of it once.
    EXPECT_EQ(told, std::vector<EndRequest>{c.request}) << c.name;
  }
}

TEST_F(ConsoleOps, AGoneTerminalEndsAsAHangUpAndWith1WhereHangUpsAreIgnored) {
  // Code 1 is what is left when SIGHUP is ignored and cannot end the process. The setting belongs
  // to the whole process, so the former one is put back below.
  auto previous = ::signal(SIGHUP, SIG_IGN);
  terminal.Hang();
  try {
    console.WaitForKey();
    ADD_FAILURE() << "no end";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 1);
  }
  ::signal(SIGHUP, previous);
}

TEST_F(ConsoleOps, OutputIsPresentedWhenTheProgramWaitsNotPerCharacter) {
  console.WriteText(std::string(2000, 'z'));
  int before = terminal.presentCount();
  EXPECT_LE(before, 2);
  terminal.PushKey('k');
  console.ReadKeyCode();
  // The read shows the pending output once before it takes its key, so a prompt is visible by the
  // time an answer is expected.
  EXPECT_EQ(terminal.presentCount(), before + 1);
  EXPECT_EQ(terminal.presented().RowText(0).substr(0, 3), "zzz");
}

}  // namespace

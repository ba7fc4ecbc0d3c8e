/*
 * Runs an NcursesTerminal on the slave side of a pseudo-terminal while the test plays keyboard and
 * display on the master side. Output tests draw into a Screen, call Present and search the bytes
 * that arrive; input tests type first and then call ReadEvents with a time limit. A resize takes
 * two steps, the new size on the pty and then SIGWINCH, and is noticed in the next ReadEvents. The
 * fixture has already read the start-up output, while the tests outside it build terminals of
 * their own, among other things to check how one starts, fails to start and ends. The line
 * settings from tcgetattr tell whether the terminal is taken or given back.
 */
#include "console/ncurses_terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <string>
#include <vector>

#include "console/screen.h"
#include "support/pty_pair.h"
#include "support/temp_directory.h"

namespace {

using namespace platform;
using testing_support::PtyPair;

// Searching for a part is enough where ncurses itself picks the cursor moves and the order of
// attributes around it.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class NcursesTerminalTest : public ::testing::Test {
 protected:
  explicit NcursesTerminalTest(const char* term = "xterm-256color") : terminal(pty.slave, pty.slave, term) {
    // Takes the start-up output out of the way, so that a later ReadAll holds just what the test
    // caused.
    pty.ReadAll();
  }
  std::string PresentAndRead() {
    terminal.Present(screen);
    return pty.ReadAll();
  }
  // Gives the events of a single ReadEvents call. The bytes are in the pty beforehand, and the
  // second allowed leaves time for a lone Esc to be settled.
  std::vector<InputEvent> Read(const std::string& typed) {
    pty.Type(typed);
    std::vector<InputEvent> events;
    terminal.ReadEvents(events, 1000);
    return events;
  }

  // The order of these members matters: the terminal is built on the pty's slave and writes to it
  // when it ends, so the pty must be made before it and outlive it.
  PtyPair pty;
  NcursesTerminal terminal;
  Screen screen{80, 25};
};

TEST_F(NcursesTerminalTest, TakesTheTerminalRawAndItsSize) {
  termios now{};
  ::tcgetattr(pty.slave, &now);
  // Without ISIG, Ctrl+C arrives as the byte 3 instead of a signal; without ICANON and ECHO, keys
  // come at once and unseen.
  EXPECT_FALSE(now.c_lflag & (ICANON | ECHO | ISIG));
  // IXON would keep Ctrl+S and Ctrl+Q for flow control, and ICRNL would turn the Enter key's CR
  // into a line feed.
  EXPECT_FALSE(now.c_iflag & (IXON | ICRNL));
  EXPECT_EQ(terminal.columns(), 80);
  EXPECT_EQ(terminal.rows(), 25);
}

TEST_F(NcursesTerminalTest, CodePageGlyphsGoOutAsUtf8) {
  // Several of these are control codes when sent raw: 0x1B has to come out as ←, 0x07 as • and
  // 0x0D as ♪.
  const uint8_t bytes[] = {0x01, 0x03, 0xC9, 0xCD, 0xBB, 0x82, 0xB0, 0x7F, 0x1B, 0x07, 0x0D};
  for (int i = 0; i < 11; ++i) screen.Put(i, 0, bytes[i], 0x07);
  std::string out = PresentAndRead();
  EXPECT_TRUE(Contains(out, "☺♥╔═╗é░⌂←•♪")) << out;
  EXPECT_FALSE(Contains(out, "\a")) << "a byte written is never a control code";
}

TEST_F(NcursesTerminalTest, UnicodeCellsGoOutAsThemselvesOneColumnEach) {
  // PutChar gives a character one column. 中 needs two and the combining accent 0x0301 none, so
  // each is sent as U+FFFD and the z stays in its own column.
  const char32_t chars[] = {U'ł', U'€', U'Ω', U'中', 0x0301, U'z'};
  for (int i = 0; i < 6; ++i) screen.PutChar(i, 0, chars[i], 0x07);
  // A double-width character and a combining mark would shift the row.
  EXPECT_TRUE(Contains(PresentAndRead(), "ł€Ω\uFFFD\uFFFDz"));
  screen.PutChar(2, 0, U'ŋ', 0x07);  // same code page byte '?', other character
  EXPECT_TRUE(Contains(PresentAndRead(), "ŋ"));
}

TEST_F(NcursesTerminalTest, AWideCellGoesOutOnceOverItsTwoColumns) {
  screen.PutChar(2, 0, U'Ω', 0x07);
  // The character covers columns 3 and 4, so the z in column 5 follows it directly in the output.
  screen.PutWide(3, 0, U'中', 0x07);
  screen.PutChar(5, 0, U'z', 0x07);
  EXPECT_TRUE(Contains(PresentAndRead(), "Ω中z"));
  screen.PutChar(4, 0, U'a', 0x07);  // over its second half: the first is blanked
  std::string out = PresentAndRead();
  // The blank is column 3, where the first half stood, and the a is column 4.
  EXPECT_TRUE(Contains(out, " a")) << out;
  EXPECT_FALSE(Contains(out, "中")) << out;
}

TEST_F(NcursesTerminalTest, OnlyWhatChangedIsSent) {
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) screen.Put(col, row, static_cast<uint8_t>('a' + row % 26), 0x1E);
  std::string first = PresentAndRead();
  // 80 × 25 makes 2000 cells, and a first drawing sends at least a byte for each. The single cell
  // changed below has to get by with fewer than 64.
  EXPECT_GT(first.size(), 2000u);
  screen.Put(40, 12, 'Z', 0x1E);
  std::string second = PresentAndRead();
  EXPECT_TRUE(Contains(second, "Z"));
  EXPECT_LT(second.size(), 64u) << second;  // a move, colours, the glyph, the cursor
  EXPECT_EQ(PresentAndRead().size(), 0u) << "nothing changed, nothing sent";
}

TEST_F(NcursesTerminalTest, CountsEveryByteItSends) {
  // Compares a difference, as start-up output was written before this point. Both the drawing and
  // the mouse mode switches have to be in the count.
  uint64_t before = terminal.bytesWritten();
  screen.Put(0, 0, 'x', 0x4F);
  std::string out = PresentAndRead();
  terminal.SetMouseReporting(true);
  out += pty.ReadAll();
  EXPECT_EQ(terminal.bytesWritten() - before, out.size());
}

TEST_F(NcursesTerminalTest, SixteenColors) {
  // Attribute colours have red and blue the other way round from the terminal's: 1 is blue here
  // and 4 there, hence 44. The 14 is 8 + 6, where 6 turns into 3 and the 8 makes it bright, hence
  // 93.
  screen.Put(0, 0, 'x', MakeAttribute(14, 1));  // yellow on blue
  std::string out = PresentAndRead();
  EXPECT_TRUE(Contains(out, "\x1b[93m")) << out;  // bright yellow
  EXPECT_TRUE(Contains(out, "\x1b[44m")) << out;  // blue
}

TEST_F(NcursesTerminalTest, BlinkWhereTheTerminalCan) {
  screen.Put(0, 0, 'x', MakeAttribute(15, 0, true));
  std::string out = PresentAndRead();
  // The blink code may stand alone or at the end of a longer attribute sequence.
  EXPECT_TRUE(Contains(out, "\x1b[5m") || Contains(out, ";5m")) << out;
}

class EightColorTerminalTest : public NcursesTerminalTest {
 protected:
  // The plain "xterm" description has eight colours, so there is no 93 to send for a bright
  // yellow.
  EightColorTerminalTest() : NcursesTerminalTest("xterm") {}
};

TEST_F(EightColorTerminalTest, BrightColorsAreBold) {
  screen.Put(0, 0, 'x', MakeAttribute(14, 1));
  std::string out = PresentAndRead();
  EXPECT_TRUE(Contains(out, "\x1b[33m") || Contains(out, ";33m")) << out;
  // Colour 14 splits into yellow, 33, and bold, 1. The 1 may stand alone, last or first in its
  // sequence, and all three are accepted.
  EXPECT_TRUE(Contains(out, "\x1b[1m") || Contains(out, ";1m") || Contains(out, "[1;")) << out;
}

TEST_F(NcursesTerminalTest, TooSmallTerminalGetsAMessageThenTheScreenBack) {
  screen.Put(5, 5, 'Q', 0x07);
  PresentAndRead();
  pty.Resize(60, 20);
  ::raise(SIGWINCH);
  std::vector<InputEvent> events;
  // Time limit 0 is enough: the signal has already come, and the call reports it as a kResize
  // event and takes over the new size.
  terminal.ReadEvents(events, 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEvent::kResize);
  EXPECT_EQ(terminal.columns(), 60);
  // 60 × 20 cannot hold the 80 × 25 screen, so Present shows a message with both sizes in its
  // place.
  std::string out = PresentAndRead();
  EXPECT_TRUE(Contains(out, "This terminal is 60x20")) << out;
  EXPECT_TRUE(Contains(out, "80x25")) << out;
  pty.Resize(100, 30);
  ::raise(SIGWINCH);
  events.clear();
  terminal.ReadEvents(events, 0);
  // Nothing was drawn since the Q, so sending just the changed cells would leave the message
  // standing. The resize has to force a full redraw.
  out = PresentAndRead();
  EXPECT_TRUE(Contains(out, "Q")) << "redrawn whole after the resize";
}

TEST_F(NcursesTerminalTest, KeysWaitWhileTheTerminalIsTooSmall) {
  PresentAndRead();
  pty.Resize(60, 20);
  ::raise(SIGWINCH);
  std::vector<InputEvent> events;
  terminal.ReadEvents(events, 0);
  PresentAndRead();  // the message is up
  // Drops the first resize event, so that the two counted below are the second resize and the key.
  events.clear();
  pty.Type("a");
  EXPECT_FALSE(terminal.ReadEvents(events, 100)) << "a key must not act on the hidden screen";
  // Exactly the size of the screen is already enough to bring it back.
  pty.Resize(80, 25);
  ::raise(SIGWINCH);
  ASSERT_TRUE(terminal.ReadEvents(events, 1000));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, InputEvent::kResize) << "the screen comes back first";
  EXPECT_EQ(events[1].key.code, 0x1E61) << "then the key that waited";
}

// A whole run on a terminal of type `term` that shows one 'Q' at column 1
// of `row` (0-based): what it wrote while running, and at its end.
struct RunOutput {
  std::string running, ending;
};
RunOutput RunShowingOneCell(PtyPair& pty, const char* term, int row) {
  RunOutput out;
  {
    // The inner block ends the terminal before `ending` is read, because its destructor writes the
    // closing sequences.
    NcursesTerminal terminal(pty.slave, pty.slave, term);
    Screen screen(80, 25);
    screen.Put(0, row, 'Q', 0x70);
    terminal.Present(screen);
    out.running = pty.ReadAll();
  }
  out.ending = pty.ReadAll();
  return out;
}

TEST(NcursesTerminal, PaddingIsAppliedNeverWrittenOut) {
  PtyPair pty;
  const RunOutput out = RunShowingOneCell(pty, "vt100", 24);  // vt100 pads cup and sgr0
  EXPECT_TRUE(Contains(out.running, "Q")) << out.running;
  // Terminal descriptions mark delays as `$<5>` inside their strings. A string sent as it stands,
  // without tputs, would show these marks on the screen.
  EXPECT_FALSE(Contains(out.running + out.ending, "$<")) << testing::PrintToString(out.ending);
}

TEST_F(NcursesTerminalTest, DecodesWhatIsTyped) {
  struct Case {
    const char* name;
    std::string typed;
    uint16_t code;
  };
  const Case cases[] = {{"up", "\x1b[A", 0x4800}, {"Alt+F3", "\x1b[1;3R", 0x6A00}, {"lone Esc", "\x1b", 0x011B},
                        {"letter", "q", 0x1071}, {"e acute", "\xc3\xa9", 0x0082}};
  for (const Case& c : cases) {
    // The lone Esc is given out only when no byte follows it, and that has to happen within the
    // time Read allows.
    std::vector<InputEvent> events = Read(c.typed);
    ASSERT_EQ(events.size(), 1u) << c.name;
    EXPECT_EQ(events[0].key.code, c.code) << c.name;
  }
  // A break is an event type of its own, so it is told by `type` and not by a key code.
  std::vector<InputEvent> events = Read("\x03");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEvent::kBreak);
}

TEST_F(NcursesTerminalTest, NoWaitMeansNoWait) {
  std::vector<InputEvent> events;
  EXPECT_FALSE(terminal.ReadEvents(events, 0));
}

TEST_F(NcursesTerminalTest, DelayKeepsWhatIsTypedMeanwhile) {
  pty.Type("k");
  // The pause may neither take the key nor throw it away: the read after it, with no waiting time,
  // must still find it.
  terminal.Delay(1);
  std::vector<InputEvent> events;
  EXPECT_TRUE(terminal.ReadEvents(events, 0));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key.character(), 'k');
}

TEST_F(NcursesTerminalTest, MouseAndPasteModesOnlyWhileAsked) {
  terminal.SetMouseReporting(true);
  // These switch on button reports, drag reports, the SGR number format and bracketed paste. They
  // are switched off in the reverse order.
  EXPECT_EQ(pty.ReadAll(), "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h");
  terminal.Suspend();
  std::string out = pty.ReadAll();
  EXPECT_TRUE(Contains(out, "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l")) << out;
  // The terminal remembers that mouse reports were asked for and turns them on again by itself;
  // the caller does not repeat the request.
  terminal.Resume();
  EXPECT_TRUE(Contains(pty.ReadAll(), "\x1b[?1000h"));
  terminal.SetMouseReporting(false);
  EXPECT_EQ(pty.ReadAll(), "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l");
}

TEST_F(NcursesTerminalTest, SuspendGivesTheTerminalBackAndResumeTakesItAgain) {
  // Whatever runs in the meantime, such as a shell, needs line input and echo, so the settings
  // found at the start have to be back.
  terminal.Suspend();
  termios now{};
  ::tcgetattr(pty.slave, &now);
  EXPECT_TRUE(now.c_lflag & ICANON);
  EXPECT_TRUE(now.c_lflag & ECHO);
  EXPECT_FALSE(Contains(pty.ReadAll(), "\x1b[?1049")) << "no alternate screen";
  terminal.Resume();
  ::tcgetattr(pty.slave, &now);
  EXPECT_FALSE(now.c_lflag & ICANON);
  // Drawing has to work again too, not just the line settings.
  screen.Put(0, 0, 'R', 0x07);
  EXPECT_TRUE(Contains(PresentAndRead(), "R"));
}

TEST(NcursesTerminal, EndLeavesTheCursorBelowTheLastLineWritten) {
  PtyPair pty;
  // A cell in row 0 makes that the last line written, so the cursor must end on the terminal's row
  // 2, where a prompt overwrites nothing.
  const std::string out = RunShowingOneCell(pty, "xterm-256color", 0).ending;
  EXPECT_TRUE(Contains(out, "\x1b[2;1H")) << out;  // row 2, column 1
  termios now{};
  ::tcgetattr(pty.slave, &now);
  EXPECT_TRUE(now.c_lflag & ICANON);
}

// The terminal description says 24 rows; whatever region ncurses set from
// it, the whole screen scrolls again once the program has gone, before the
// cursor is put below the last line written.
TEST(NcursesTerminal, EndLetsTheWholeScreenScrollAgain) {
  PtyPair pty;
  const std::string out = RunShowingOneCell(pty, "xterm-256color", 24).ending;
  // Searched from the end, because ncurses may have set a region earlier; the last setting is the
  // one that stays.
  const size_t region = out.rfind("\x1b[1;25r");
  ASSERT_NE(region, std::string::npos) << out;
  const std::string after = out.substr(region);
  // rfind with position 0 tests how the text starts. The order is needed because setting a region
  // sends the cursor home, so the move to row 25 must follow it; the newline at the very end then
  // scrolls the full screen by one line.
  EXPECT_EQ(after.rfind("\x1b[1;25r\x1b[25;1H", 0), 0u) << testing::PrintToString(after);
  EXPECT_EQ(after.back(), '\n') << testing::PrintToString(after);
}

TEST(NcursesTerminal, NoTerminalNoStart) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // A pipe is not a terminal. The caller gets an exception here, where ncurses' own initscr would
  // end the process.
  EXPECT_THROW(NcursesTerminal(fds[0], fds[1], "xterm"), std::runtime_error);
  ::close(fds[0]);
  ::close(fds[1]);
  PtyPair pty;
  testing_support::TempDirectory dir(testing_support::TempDirectory::Use::kAside);
  const std::string file = dir / "out";
  const int toFile = ::open(file.c_str(), O_WRONLY | O_CREAT, 0600);
  // A real terminal for input is not enough; the output must be one as well.
  EXPECT_THROW(NcursesTerminal(pty.slave, toFile, "xterm"), std::runtime_error) << "output to a file";
  ::close(toFile);
  // Unknown, and known but unable to place the cursor.
  for (const char* type : {"no-such-terminal", "dumb", "lpr", "glasstty"}) {
    // A start that fails must not leave the terminal raw, which the ICANON check below makes sure
    // of for each type.
    EXPECT_THROW(NcursesTerminal(pty.slave, pty.slave, type), std::runtime_error) << type;
    termios now{};
    ::tcgetattr(pty.slave, &now);
    EXPECT_TRUE(now.c_lflag & ICANON) << type << ": left as it was";
  }
}

}  // namespace

namespace {

// The terminal closing under the program (its window shut) is said, not
// acted on: a read that would wait for ever returns at once, with nothing,
// and the console asks its owner to end the program.
TEST(NcursesTerminal, AGoneTerminalIsSaidAndGivesNoMoreInput) {
  PtyPair pty;
  NcursesTerminal terminal(pty.slave, pty.slave, "xterm-256color");
  // Closing the master can hang up the slave's session, and SIGHUP by default ends the process,
  // here the test run.
  auto previous = ::signal(SIGHUP, SIG_IGN);
  ::close(pty.master);
  // A closed number may be given to another file, so the pair must not keep it.
  pty.master = -1;
  std::vector<InputEvent> events;
  EXPECT_FALSE(terminal.ReadEvents(events, -1));
  EXPECT_TRUE(terminal.gone());
  // A wait of -1 has no limit. The second call shows that the state lasts and that it, too,
  // returns at once.
  EXPECT_FALSE(terminal.ReadEvents(events, -1));
  EXPECT_TRUE(events.empty());
  ::signal(SIGHUP, previous);
}

}  // namespace

namespace {

TEST(NcursesTerminal, CursorIsUnseenWhereItsCellIsBlackOnBlack) {
  struct Case {
    const char* name;
    uint8_t attr;
    // `visible` is what the program asks for and `seen` what the terminal must show. They differ
    // where both halves of the attribute are equal, as in 0x00 or 0x11: text there cannot be seen,
    // and so the cursor is hidden too.
    bool visible;
    bool seen;
  };
  const Case cases[] = {{"parked: 0 on 0", 0x00, true, false},
                        {"blue on blue", 0x11, true, false},
                        {"white on blue", 0x1F, true, true},
                        {"grey on black", 0x07, true, true},
                        {"hidden by the program", 0x07, false, false}};
  for (const Case& c : cases) {
    PtyPair pty;
    NcursesTerminal terminal(pty.slave, pty.slave, "xterm-256color");
    Screen screen(80, 25);
    // The cell must be the one under the cursor, since its attribute decides.
    screen.Put(1, 2, ' ', c.attr);
    screen.SetCursor(1, 2);
    screen.SetCursorVisible(c.visible);
    terminal.Present(screen);
    std::string out = pty.ReadAll();
    // The last word on the cursor wins: show (?25h) or hide (?25l).
    size_t show = out.rfind("\x1b[?25h"), hide = out.rfind("\x1b[?25l");
    bool shown = show != std::string::npos && (hide == std::string::npos || show > hide);
    EXPECT_EQ(shown, c.seen) << c.name;
  }
}

}  // namespace

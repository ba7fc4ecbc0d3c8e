/*
 * Gives the program a text console on top of a Terminal. Writes go into screen_, and Present hands
 * that to the terminal when its version has changed; Pump fills the queue events_, which the key
 * functions empty. Window bounds and the cursor count from 1, the cursor within the window, while
 * screen cells count from 0. Ctrl+C is queued as a key or, with breakEnds_ set, held in
 * breakPending_ until SeeEnd turns it into an end request. Once end_ is set, waiting for a key
 * throws.
 */
#include "console/console.h"

#include <signal.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/utf8.h"

namespace platform {

namespace {
// A writer in a loop presents at most this often.
constexpr auto kPresentInterval = std::chrono::milliseconds(40);
// Counted in bytes by ReadLine and in characters by ReadName.
constexpr size_t kReadLineMax = 126;
}  // namespace

bool HasConsole() { return Console::Newest() != nullptr; }
Console& TheConsole() {
  if (!HasConsole()) throw std::logic_error("no console installed");
  return *Console::Newest();
}

Console::Console(Terminal& terminal, int width, int height)
    : terminal_(terminal), screen_(width, height), right_(width), bottom_(height) {}

void Console::SetScreenSize(int width, int height) {
  screen_.Resize(width, height);
  left_ = top_ = 1;
  right_ = width;
  bottom_ = height;
  cursorCol_ = cursorRow_ = 1;
}

// Bounds outside the screen or in the wrong order are ignored, and the old window and cursor stay.
// A window that is taken puts the cursor at its top left.
void Console::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > screen_.width() || bottom > screen_.height() || left > right ||
      top > bottom)
    return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  cursorCol_ = cursorRow_ = 1;
}

void Console::ClearWindow() {
  screen_.Fill(left_ - 1, top_ - 1, right_ - 1, bottom_ - 1, Cell{' ', attr_});
  cursorCol_ = cursorRow_ = 1;
  AfterWrite();
}

void Console::MoveCursor(int col, int row) {
  if (col < 1 || row < 1 || col > right_ - left_ + 1 || row > bottom_ - top_ + 1) return;
  cursorCol_ = col;
  cursorRow_ = row;
}

// Remembers the cell where the cursor was hidden. Present shows the cursor again once it finds it
// on another cell, so no call is needed to bring it back.
void Console::HideCursorHere() {
  cursorHidden_ = true;
  // Both terms count from 1 and the screen from 0, so 2 comes off: left 10 and column 1 give
  // screen column 9.
  hiddenCol_ = left_ - 2 + cursorCol_;
  hiddenRow_ = top_ - 2 + cursorRow_;
  screen_.SetCursorVisible(false);
}

void Console::SetTextColor(int color) {
  // Keeps the background bits, and a colour above 15 sets the top bit as well: 20 over attribute
  // 0x10 gives 0x94.
  attr_ = static_cast<uint8_t>((attr_ & 0x70) | (color & 0x0F) | (color > 15 ? 0x80 : 0));
}

void Console::SetBackground(int color) {
  attr_ = static_cast<uint8_t>((attr_ & 0x8F) | (color & 0x07) << 4);
}

void Console::Scroll() {
  screen_.ScrollUp(left_ - 1, top_ - 1, right_ - 1, bottom_ - 1, Cell{' ', attr_});
}

void Console::NewLine() {
  if (breakPending_) CheckEnd();  // a write sees Ctrl+C too, as DOS does
  cursorCol_ = 1;
  if (++cursorRow_ > bottom_ - top_ + 1) {
    cursorRow_ = bottom_ - top_ + 1;
    Scroll();
  }
  AfterWrite();
}

// Every byte is a glyph: nothing written here is a control code.
void Console::WriteChar(uint8_t ch) { WriteCell(Cell{ch, attr_}); }

void Console::WriteUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    Utf8Char c = DecodeUtf8(text, at);
    WriteCell(Cell::Of(Utf8Glyph(c), attr_));
    at += c.length;
  }
}

void Console::WriteCell(Cell cell) {
  if (breakPending_) CheckEnd();  // a write sees Ctrl+C too, as DOS does
  screen_.Set(left_ - 2 + cursorCol_, top_ - 2 + cursorRow_, cell);
  // The cursor wraps as soon as the last column is filled, so writing the bottom right cell
  // scrolls the window at once.
  if (++cursorCol_ > right_ - left_ + 1) {
    cursorCol_ = 1;
    if (++cursorRow_ > bottom_ - top_ + 1) {
      cursorRow_ = bottom_ - top_ + 1;
      Scroll();
    }
  }
  AfterWrite();
}

void Console::WriteText(std::string_view text) {
  for (char c : text) WriteChar(static_cast<uint8_t>(c));
}

void Console::WriteNumber(long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
  WriteText(digits);
}

void Console::AfterWrite() {
  // Checking the clock on every byte would cost more than the write itself.
  if (++writesSincePresent_ < 64) return;
  writesSincePresent_ = 0;
  // Not forced, so the interval may hold the change back; it then shows at a later Present, such
  // as the forced one before a wait for a key.
  Present(false);
}

void Console::Present(bool force) {
  int col = left_ - 2 + cursorCol_;
  int row = top_ - 2 + cursorRow_;
  if (screen_.cursorCol() != col || screen_.cursorRow() != row) screen_.SetCursor(col, row);
  if (cursorHidden_ && (col != hiddenCol_ || row != hiddenRow_)) {
    cursorHidden_ = false;
    screen_.SetCursorVisible(true);
  }
  if (screen_.version() == presentedVersion_) return;
  auto now = std::chrono::steady_clock::now();
  // Returning early leaves presentedVersion_ behind, so the next call still sees the change.
  if (!force && now - lastPresent_ < kPresentInterval) return;
  terminal_.Present(screen_);
  presentedVersion_ = screen_.version();
  lastPresent_ = now;
}

// Moves what the terminal has into events_. A break that ends the program is kept as a flag
// instead of queued, so it is seen ahead of keys typed before it.
void Console::Pump(int timeoutMs) {
  std::vector<InputEvent> incoming;
  if (!terminal_.ReadEvents(incoming, timeoutMs)) return;
  for (const InputEvent& e : incoming) {
    if (e.type == InputEvent::kBreak && breakEnds_) {
      breakPending_ = true;
    } else if (e.type == InputEvent::kBreak) {
      events_.push_back(InputEvent::Key(MakeKeyCode(0x2E, 0x03), kCtrl));
    } else if (e.type == InputEvent::kResize) {
      presentedVersion_ = 0;  // the backend redraws everything
      events_.push_back(e);
    } else {
      events_.push_back(e);
    }
  }
}

// Tells whether an end was asked for; at first sight it records the request in end_ and calls the
// handler. Later calls return at the first test, so the handler does not run again while end_
// stays set.
bool Console::SeeEnd() {
  if (end_ != EndRequest::kNone) return true;
  if (breakPending_) {
    breakPending_ = false;
    // Written at the cursor like a teletype, whatever the window: in the
    // two-cell window where the cursor is parked it would scroll out of sight.
    int col = left_ - 1 + cursorCol_, row = top_ - 1 + cursorRow_;
    // SetWindow puts the cursor at 1, 1, so the place worked out above in full-screen terms is set
    // again after it.
    SetWindow(1, 1, screen_.width(), screen_.height());
    MoveCursor(col, row);
    end_ = EndRequest::kBreak;  // before the writes, which look again
    WriteText("^C");
    NewLine();
    Present(true);
  } else if (terminal_.gone()) {
    end_ = EndRequest::kTerminalGone;
  } else {
    return false;
  }
  if (endHandler_) endHandler_(end_);
  return true;
}

// Matters when the end handler returned instead of leaving the program: no key can be given any
// more, so a wait counts as a programming error.
void Console::RefuseWaitAfterEnd() const {
  if (end_ != EndRequest::kNone) throw std::logic_error("a key awaited after the console asked the program to end");
}

void EndProgramAsAsked(EndRequest request) {
  if (request == EndRequest::kTerminalGone) {
    ::raise(SIGHUP);
    // Reached when SIGHUP did not end the process, for instance because it is ignored.
    ExitProgram(1);
  }
  ExitProgram(255);
}

// Takes the next event of any kind, or returns false when none came in time or an end was asked
// for. Events already queued are given without a redraw or a read from the terminal.
bool Console::NextEvent(InputEvent& event, int timeoutMs) {
  if (events_.empty()) {
    Present(true);
    Pump(timeoutMs);
  }
  if (CheckEnd() || events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  if (event.type == InputEvent::kKey) ++keysTaken_;
  return true;
}

// The DOS view sees keys only: mouse and resize events are dropped here, and
// so are characters code page 437 cannot hold (they have no key code).
static void DropNonKeys(std::deque<InputEvent>& events) {
  auto isKey = [](const InputEvent& e) { return e.type == InputEvent::kKey && e.key.code != 0; };
  while (!events.empty() && !isKey(events.front())) events.pop_front();
}

// The second half of an extended key counts as waiting. After an end request the answer is false,
// so a loop such as DiscardWaitingKeys stops instead of running into the throw of ReadKeyCode.
bool Console::KeyWaiting() {
  if (CheckEnd()) return false;
  if (pendingScan_ >= 0) return true;
  DropNonKeys(events_);
  if (!events_.empty()) return true;
  Present(true);
  Pump(0);
  if (CheckEnd()) return false;
  DropNonKeys(events_);
  return !events_.empty();
}

// Returns with the key still at the front of events_ for the caller to take, or at once when a
// scan code is pending.
void Console::WaitForKey() {
  if (CheckEnd()) RefuseWaitAfterEnd();
  if (pendingScan_ >= 0) return;
  for (;;) {
    DropNonKeys(events_);
    if (!events_.empty()) return;
    Present(true);
    Pump(-1);
    if (CheckEnd()) RefuseWaitAfterEnd();
  }
}

// Gives a key in one or two reads. One without a character returns 0 and leaves its scan code in
// pendingScan_ for the next call, so a caller that gets 0 must read again: scan code 72 without a
// character gives 0, then 72.
uint8_t Console::ReadKeyCode() {
  if (CheckEnd()) RefuseWaitAfterEnd();
  if (pendingScan_ >= 0) {
    uint8_t scanCode = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
    return scanCode;
  }
  WaitForKey();
  KeyEvent key = events_.front().key;
  events_.pop_front();
  ++keysTaken_;
  if (key.character() != 0) return key.character();
  pendingScan_ = key.scanCode();
  return 0;
}

int Console::KeysWaitingCount() {
  if (!KeyWaiting()) return 0;
  int count = 0;
  for (const InputEvent& e : events_) count += e.type == InputEvent::kKey;
  return count;
}

void Console::DiscardWaitingKeys() {
  while (KeyWaiting()) ReadKeyCode();
}

// Reads up to Enter and echoes what it takes. Backspace removes one character and Escape the whole
// line. Each byte fills one cell, which keeps pop_back and MoveBack in step.
std::string Console::ReadLine() {
  std::string line;
  for (;;) {
    uint8_t c = ReadKeyCode();
    if (c == 0) {  // extended key: its scan code follows and is ignored
      ReadKeyCode();
      continue;
    }
    if (c == 0x0D) break;
    if (c == 0x08) {
      if (line.empty()) continue;
      line.pop_back();
      MoveBack();
    } else if (c == 0x1B) {
      while (!line.empty()) {
        line.pop_back();
        MoveBack();
      }
    } else if (c >= 0x20 && line.size() < kReadLineMax) {
      line.push_back(static_cast<char>(c));
      WriteChar(c);
    }
  }
  NewLine();
  return line;
}

// The next key with whatever it types, also a character that code page 437
// cannot hold (which the DOS view skips).
KeyEvent Console::NextTypedKey() {
  // A pending scan code belongs to a key ReadKeyCode has already taken, so it is dropped.
  pendingScan_ = -1;
  for (;;) {
    if (CheckEnd()) RefuseWaitAfterEnd();
    while (!events_.empty() && events_.front().type != InputEvent::kKey) events_.pop_front();
    if (!events_.empty()) {
      KeyEvent key = events_.front().key;
      events_.pop_front();
      return key;
    }
    Present(true);
    Pump(-1);
  }
}

// Edits a UTF-8 name that starts as initial. Enter returns it, even empty; Escape empties it, or
// returns nullopt when it is empty already. The first printable key replaces an offered name,
// while Backspace just shortens it: with main offered, x leaves x and Backspace leaves mai.
std::optional<std::string> Console::ReadName(std::string_view initial) {
  std::string name(initial);
  WriteUtf8(name);
  bool offered = !name.empty();  // the filled-in name, until a key changes it
  auto erase = [&](bool all) {
    do {
      if (name.empty()) break;
      // Cuts at the start of the last UTF-8 character, so all its bytes go with the one cell
      // MoveBack blanks.
      name.resize(PreviousUtf8Start(name, name.size()));
      MoveBack();
    } while (all);
  };
  for (;;) {
    KeyEvent key = NextTypedKey();
    const uint8_t c = key.character();
    // The key's text comes first, as it can hold characters outside code page 437; failing that,
    // bytes from 0x80 are translated and lower ones stand for themselves.
    const char32_t typed = key.text != 0 ? key.text : c >= 0x80 ? Cp437ToUnicode(c) : c;
    if (c == 0x0D) break;
    if (c == 0x1B && name.empty()) {
      NewLine();
      return std::nullopt;
    }
    if (c == 0x08 || c == 0x1B) {
      erase(c == 0x1B);
    } else if (typed >= 0x20) {
      if (offered) erase(true);
      if (Utf8Count(name) < kReadLineMax) {
        AppendUtf8(name, typed);
        WriteCell(Cell::Of(typed, attr_));
      }
    }
    // An arrow key gets here too, and so turns the offered name into one that typing adds to.
    offered = false;
  }
  NewLine();
  return name;
}

// Undoes the wrap of WriteCell: from column 1 of row 3 in a window 40 wide it goes to column 40 of
// row 2, then blanks that cell. At the top left the cursor stays.
void Console::MoveBack() {
  if (cursorCol_ > 1) {
    --cursorCol_;
  } else if (cursorRow_ > 1) {
    --cursorRow_;
    cursorCol_ = right_ - left_ + 1;
  }
  screen_.Put(left_ - 2 + cursorCol_, top_ - 2 + cursorRow_, ' ', attr_);
}

void Console::DelayMs(int ms) {
  // Forced, so that everything written so far is on show during the pause.
  Present(true);
  terminal_.Delay(ms);
}

}  // namespace platform

// The DOS-style text console: one current output window on the screen model,
// the cursor, the current colours, and the keyboard read the DOS way.
//
// A Console is the installed one from its construction to its end (see
// CurrentScope; one made inside another's life stands in for it until it
// ends); the free functions below act on it, so callers read like the DOS
// program they are.
#pragma once

#include <any>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/current_scope.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "platform/user_terminal.h"

namespace platform {

// An end of the program the console has seen at a key read or a write:
// Ctrl+C (shown as "^C" at the cursor), or a terminal that has gone. The
// console decides nothing: it tells the handler its owner installed.
enum class EndRequest { kNone, kBreak, kTerminalGone };

// The program's own answer to each, for the handler of the one that owns the
// program's life: Ctrl+C ends with exit code 255; a gone terminal as a
// hang-up does (SIGHUP), and with 1 where hang-ups are ignored, rather than
// spin on a descriptor that will never give another key. Both by
// ExitProgram (a ProgramExit to main).
[[noreturn]] void EndProgramAsAsked(EndRequest request);

class Console : public CurrentScope<Console>, public UserTerminal {
 public:
  explicit Console(Terminal& terminal, int width = 80, int height = 25);
  // The console is also the user's terminal; as a scope it is a Console.
  using CurrentScope<Console>::Current;
  using CurrentScope<Console>::Newest;

  Screen& screen() { return screen_; }
  Terminal& terminal() { return terminal_; }

  // Window in 1-based screen coordinates, inclusive.
  void SetWindow(int left, int top, int right, int bottom);
  void ClearWindow();
  void MoveCursor(int col, int row);  // 1-based, relative to the window
  // Hides the cursor where it is until it moves on, without touching the
  // cell under it (the DOS way, a black cell, would wipe what is there).
  void HideCursorHere();
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorCol_; }
  int windowLeft() const { return left_; }
  int windowTop() const { return top_; }
  int windowRight() const { return right_; }
  int windowBottom() const { return bottom_; }

  void SetTextColor(int color);  // above 15: blinking colour & 15
  void SetBackground(int color);  // 0-7
  uint8_t attribute() const { return attr_; }
  void SetAttribute(uint8_t attr) { attr_ = attr; }

  void WriteText(std::string_view text);
  void WriteChar(uint8_t ch);
  // UTF-8 text such as a file name, each byte that is not UTF-8 shown as
  // its code page 437 glyph.
  void WriteUtf8(std::string_view text);
  void WriteNumber(long value, int width);
  void NewLine();
  std::string ReadLine();
  // ReadLine for a file, directory or variable name: what is typed comes
  // back as UTF-8, so that it matches the names on disk; Backspace takes a
  // whole character; at most 126 characters. The line starts with `initial`
  // shown: Enter accepts it, the first character typed replaces it,
  // Backspace edits it. Esc erases the line, and on an empty line gives
  // nothing: the user has left the prompt.
  std::optional<std::string> ReadName(std::string_view initial = {});

  bool KeyWaiting() override;
  uint8_t ReadKeyCode();
  void DiscardWaitingKeys();
  // Keys taken from the buffer so far (read or discarded), and keys waiting
  // now: together they tell a key pressed later from one already typed.
  uint64_t keysTaken() const { return keysTaken_; }
  // What the bottom row's transfer line (kit/status_row.h) keeps from one
  // draw to the next, kept with the console it is drawn on so that no line
  // outlives its screen; opaque here.
  std::any& statusRowState() { return statusRowState_; }
  int KeysWaitingCount();
  // "Wait until a key waits": sleeps until a key is in the buffer and leaves
  // it there. Use this, never a loop on KeyWaiting, where the program only
  // waits for the user.
  void WaitForKey();

  // Event-level input for the window framework: waits at most timeoutMs
  // (negative: no limit) and gives the next event of any kind.
  bool NextEvent(InputEvent& event, int timeoutMs);
  // Whether events already read wait in the queue (nothing is read here).
  bool EventsQueued() const { return !events_.empty(); }
  // Puts an event back at the front of the queue.
  void PushFront(const InputEvent& event) { events_.push_front(event); }

  void DelayMs(int ms) override;
  int keyboardFd() override { return terminal_.inputFd(); }
  void SuspendTerminal() override { terminal_.Suspend(); }
  void ResumeTerminal() override { terminal_.Resume(); }
  void SpeakerOn(int hertz) { terminal_.Tone(hertz); }
  void SpeakerOff() { terminal_.Tone(0); }

  // Ctrl+C asks for the program's end (see EndRequest) unless the window
  // framework, which handles it as a key, has switched this off.
  void SetBreakEnds(bool on) { breakEnds_ = on; }
  // Called once, at the read or write that sees an end, with its request;
  // the owner ends the program there (EndProgramAsAsked). Without one, or
  // when it returns, the request stands: from then on a key read finds no
  // key, and one that must wait for a key is a fault of its caller (a
  // std::logic_error).
  void SetEndHandler(std::function<void(EndRequest)> handler) { endHandler_ = std::move(handler); }
  EndRequest endRequest() const { return end_; }

  // Presents the screen when it changed. Unforced calls are rate-limited so
  // that a writer in a loop does not flood the terminal.
  void Present(bool force);

  // Resizes the screen model (the editor uses the whole terminal; the shell
  // draws on 80×25). Resets the window to the whole screen.
  void SetScreenSize(int width, int height);

 private:
  void Pump(int timeoutMs);
  // Whether the program has been asked to end; the first time, the owner's
  // handler is told (SeeEnd). Inline: every look at the keyboard asks.
  bool CheckEnd() { return (end_ != EndRequest::kNone || breakPending_ || terminal_.gone()) && SeeEnd(); }
  bool SeeEnd();
  void RefuseWaitAfterEnd() const;
  void Scroll();
  void AfterWrite();
  void WriteCell(Cell cell);
  KeyEvent NextTypedKey();
  void MoveBack();  // erases the character before the cursor

  Terminal& terminal_;
  Screen screen_;
  int left_ = 1, top_ = 1, right_ = 80, bottom_ = 25;
  int cursorCol_ = 1, cursorRow_ = 1;  // relative to the window, 1-based
  uint8_t attr_ = 0x07;
  std::deque<InputEvent> events_;
  int pendingScan_ = -1;  // second half of an extended key
  uint64_t keysTaken_ = 0;
  std::any statusRowState_;
  bool breakPending_ = false;
  EndRequest end_ = EndRequest::kNone;
  std::function<void(EndRequest)> endHandler_;
  bool breakEnds_ = true;
  bool cursorHidden_ = false;
  int hiddenCol_ = 0, hiddenRow_ = 0;  // where, 0-based on the screen
  uint64_t presentedVersion_ = 0;
  unsigned writesSincePresent_ = 0;
  std::chrono::steady_clock::time_point lastPresent_{};
};

Console& TheConsole();
bool HasConsole();

// DOS-style operations on the installed console.
inline void SetWindow(int l, int t, int r, int b) { TheConsole().SetWindow(l, t, r, b); }
inline void ClearWindow() { TheConsole().ClearWindow(); }
inline void MoveCursor(int col, int row) { TheConsole().MoveCursor(col, row); }
inline int CursorRow() { return TheConsole().cursorRow(); }
inline void SetTextColor(int c) { TheConsole().SetTextColor(c); }
inline void SetBackground(int c) { TheConsole().SetBackground(c); }
inline void WriteText(std::string_view text) { TheConsole().WriteText(text); }
inline void WriteChar(uint8_t ch) { TheConsole().WriteChar(ch); }
inline void WriteUtf8(std::string_view text) { TheConsole().WriteUtf8(text); }
inline void WriteNumber(long value, int width) { TheConsole().WriteNumber(value, width); }
inline void NewLine() { TheConsole().NewLine(); }
inline std::string ReadLine() { return TheConsole().ReadLine(); }
inline std::optional<std::string> ReadName(std::string_view initial = {}) {
  return TheConsole().ReadName(initial);
}
inline bool KeyWaiting() { return TheConsole().KeyWaiting(); }
inline uint8_t ReadKeyCode() { return TheConsole().ReadKeyCode(); }
inline void WaitForKey() { TheConsole().WaitForKey(); }
inline void DelayMs(int ms) { TheConsole().DelayMs(ms); }
inline void SpeakerOn(int hertz) { TheConsole().SpeakerOn(hertz); }
inline void SpeakerOff() { TheConsole().SpeakerOff(); }

}  // namespace platform

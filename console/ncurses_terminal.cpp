#include "console/ncurses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "platform/cp437.h"
#include "platform/terminal_guard.h"

namespace platform {

namespace {

// PC colour numbers (blue 1, green 2, cyan 3, red 4, …) to curses' (red 1,
// green 2, yellow 3, blue 4, …).
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
// Mouse buttons and motion with SGR coordinates, bracketed paste.
constexpr const char* kModesOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr const char* kModesOff = "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";

int winchPipe[2] = {-1, -1};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): written by the SIGWINCH handler

void OnWindowChange(int) {
  int saved = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(winchPipe[1], &byte, 1);
  errno = saved;
}

void WatchWindowSize() {
  if (winchPipe[0] >= 0) return;
  if (::pipe2(winchPipe, O_NONBLOCK | O_CLOEXEC) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnWindowChange;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGWINCH, &action, nullptr);
}

// The glyphs need a UTF-8 character type whatever the user's locale says.
void UseUtf8() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string Capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  // terminfo marks a capability that is not a string with (char*)-1.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";  // NOLINT(performance-no-int-to-ptr)
  return value;
}

SCREEN* AsScreen(void* p) { return static_cast<SCREEN*>(p); }

// tputs hands each byte to a plain function, with no way to pass where it goes.
std::string* paddedSink = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
int CollectPadded(int byte) {
  paddedSink->push_back(static_cast<char>(byte));
  return byte;
}

// A terminal string as the terminal must get it: terminfo's padding
// ("$<5>") turned into what its rules ask for, never sent as text.
std::string Padded(const std::string& sequence) {
  if (sequence.empty()) return "";
  std::string out;
  paddedSink = &out;
  tputs(sequence.c_str(), 1, CollectPadded);
  paddedSink = nullptr;
  return out;
}

// Column 1 of `row` (0-based), where the terminal can be told so.
std::string CursorToRow(int row) {
  std::string move = Capability("cup");
  if (move.empty()) return "";
  return Padded(tparm(const_cast<char*>(move.c_str()), row, 0, 0, 0, 0, 0, 0, 0, 0));
}

// ncurses sets a scroll region from the terminal description's size before
// it learns the real one (its output is a pipe), and leaves it set: without
// this, the rows below it would no longer scroll once the program is gone.
// The cursor's place is undefined afterwards.
std::string WholeScreenScrolls(int rows) {
  std::string region = Capability("csr");
  if (region.empty()) return "";
  return Padded(tparm(const_cast<char*>(region.c_str()), 0, rows - 1, 0, 0, 0, 0, 0, 0, 0));
}

// Removes every whole occurrence of `what` from `text`.
void Strip(std::string& text, const std::string& what) {
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

NcursesTerminal::NcursesTerminal(int inFd, int outFd, const char* termName) : inFd_(inFd), outFd_(outFd) {
  if (::tcgetattr(inFd_, &original_) != 0)
    throw std::runtime_error("standard input is not a terminal: start it in a terminal window of 80x25 or more");
  if (!::isatty(outFd_))
    throw std::runtime_error("standard output is not a terminal: start it in a terminal window of 80x25 or more");
  UseUtf8();
  // Armed before ncurses starts, which then leaves SIGINT, SIGTERM and
  // SIGWINCH to us instead of ending the program its own way (exit code 1).
  GuardTerminal(inFd_, outFd_, original_, "\r\n");
  WatchWindowSize();
  if (::pipe2(pipe_, O_CLOEXEC) != 0) {
    ReleaseTerminalGuard();
    throw std::runtime_error(std::strerror(errno));
  }
  ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
  ::fcntl(pipe_[1], F_SETPIPE_SZ, 1 << 20);  // a full redraw never fills it
  FILE* pipeFile = ::fdopen(pipe_[1], "w");
  FILE* inFile = ::fdopen(::dup(inFd_), "r");
  pipeFile_ = pipeFile;
  inFile_ = inFile;
  screen_ = newterm(termName, pipeFile, inFile);
  // A type terminfo does not know, or knows as hard-copy or generic, gives
  // no screen; one without cursor addressing (dumb) cannot show one.
  const std::string type = termName ? termName : (std::getenv("TERM") ? std::getenv("TERM") : "");
  if (screen_ == nullptr) {
    Close();
    throw std::runtime_error("this terminal type (" + type +
                             ") is unknown or cannot show a screen: set TERM, for example TERM=xterm-256color");
  }
  set_term(AsScreen(screen_));
  if (Capability("cup").empty()) {
    Close();
    throw std::runtime_error("this terminal type (" + type +
                             ") cannot place the cursor: set TERM, for example TERM=xterm-256color");
  }
  // Looked up once: the relay strips them from every screen it sends.
  enterAlternate_ = Padded(Capability("smcup"));
  leaveAlternate_ = Padded(Capability("rmcup"));
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys are decoded here, not by ncurses
  SetUpColors();
  if (!EnterRawMode()) {
    const int error = errno;
    Close();
    throw std::runtime_error(std::string("the terminal cannot be set up: ") + std::strerror(error));
  }
  UpdateSize();
}

// What the guard writes when the program ends without giving the terminal
// back itself: modes off, plain colours, the cursor shown on a new line at
// the bottom, below whatever the program drew.
void NcursesTerminal::ArmGuard() {
  std::string leave = ModeSequences(false) + Padded(Capability("sgr0")) + Padded(Capability("cnorm")) +
                      WholeScreenScrolls(rows_) + CursorToRow(rows_ - 1);
  GuardTerminal(inFd_, outFd_, original_, leave + "\r\n");
}

NcursesTerminal::~NcursesTerminal() {
  if (!suspended_) Suspend();
  Close();
}

void NcursesTerminal::Close() {
  ReleaseTerminalGuard();
  if (screen_ != nullptr) delscreen(AsScreen(screen_));
  std::fclose(static_cast<FILE*>(pipeFile_));
  std::fclose(static_cast<FILE*>(inFile_));
  ::close(pipe_[0]);
}

void NcursesTerminal::SetUpColors() {
  if (!has_colors() || start_color() == ERR) return;
  int foregrounds = 0;
  if (COLORS >= 16 && COLOR_PAIRS >= 128) {
    colors_ = Colors::kSixteen;
    foregrounds = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    colors_ = Colors::kEight;
    foregrounds = 8;
  } else {
    return;
  }
  // Pair 0 is light grey on black, the PC's own start-up colours.
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  int pairs = foregrounds * 8;
  for (int fg = 0; fg < foregrounds; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      int pair = (fg * 8 + bg + pairs - 7 * 8) % pairs;
      if (pair == 0) continue;
      short color = static_cast<short>(kCursesColor[fg & 7] + (fg & 8));
      init_pair(static_cast<short>(pair), color, kCursesColor[bg]);
    }
  }
}

bool NcursesTerminal::EnterRawMode() {
  termios raw = original_;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(inFd_, TCSANOW, &raw) != 0) return false;
  // After a stop and continue the screen is redrawn as after a resize.
  ResumeTerminalAfterStop(raw, winchPipe[1]);
  return true;
}

void NcursesTerminal::UpdateSize() {
  winsize size{};
  if (::ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns_ = size.ws_col;
    rows_ = size.ws_row;
  } else {
    columns_ = COLS;
    rows_ = LINES;
  }
  resizeterm(rows_, columns_);
  redrawAll_ = true;
  ArmGuard();
}

namespace {

// A cell's glyph must take as many columns on the terminal as it does in the
// grid (two for a wide character, one for any other): one the terminal
// measures otherwise, such as a combining mark, would shift the rest of the
// row.
wchar_t FittingGlyph(char32_t ch, bool wide) {
  wchar_t glyph = static_cast<wchar_t>(ch);
  return ::wcwidth(glyph) == (wide ? 2 : 1) ? glyph : L'\uFFFD';
}

}  // namespace

void NcursesTerminal::DrawCell(int col, int row, const Cell& c) {
  const uint8_t attr = c.attr;
  int fg = attr & 0x0F, bg = attr >> 4 & 0x07;
  attr_t flags = (attr & 0x80) ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (colors_ == Colors::kSixteen) {
    pair = static_cast<short>((fg * 8 + bg + 128 - 56) % 128);
  } else if (colors_ == Colors::kEight) {
    pair = static_cast<short>(((fg & 7) * 8 + bg + 64 - 56) % 64);
    if (fg & 8) flags |= A_BOLD;
  } else {
    if (bg != 0) flags |= A_REVERSE;
    if (fg & 8) flags |= A_BOLD;
  }
  const bool wide = c.wide();
  wchar_t glyph[2] = {c.other != 0 && !c.covered() ? FittingGlyph(c.Glyph(), wide)
                                                  : static_cast<wchar_t>(Cp437ToUnicode(c.ch)),
                      0};
  cchar_t cell;
  setcchar(&cell, glyph, flags, pair, nullptr);
  mvwadd_wch(stdscr, row, col, &cell);
  // A wide character the terminal would draw narrow leaves its covered cell
  // to be drawn blank.
  if (wide && glyph[0] == L'\uFFFD') DrawCell(col + 1, row, Cell{' ', c.attr});
}

void NcursesTerminal::Present(const Screen& screen) {
  if (suspended_) return;
  int width = screen.width(), height = screen.height();
  neededColumns_ = width;
  neededRows_ = height;
  if (columns_ < width || rows_ < height) {
    ShowTooSmall(width, height);
    return;
  }
  const bool whole = redrawAll_ || width != shown_.width() || height != shown_.height();
  if (whole) {
    werase(stdscr);
    clearok(curscr, TRUE);
    shown_.Resize(width, height);
    rowHasContent_.assign(static_cast<size_t>(height), false);
    redrawAll_ = false;
  }
  lastContentRow_ = -1;
  for (int row = 0; row < height; ++row) {
    // A row as it was shown costs one comparison.
    if (whole || !screen.SameRow(row, shown_)) rowHasContent_[static_cast<size_t>(row)] = DrawRow(screen, row, whole);
    if (rowHasContent_[static_cast<size_t>(row)]) lastContentRow_ = row;
  }
  shown_ = screen;
  int cursorCol = std::min(screen.cursorCol(), width - 1), cursorRow = std::min(screen.cursorRow(), height - 1);
  // The PC's cursor is drawn in the text colour of its cell: where that is
  // the background colour (the parked cursor, black on black) it is unseen.
  uint8_t under = screen.At(cursorCol, cursorRow).attr;
  bool seen = screen.cursorVisible() && (under & 0x0F) != (under >> 4 & 0x07);
  curs_set(seen ? 1 : 0);
  wmove(stdscr, cursorRow, cursorCol);
  Refresh();
}

bool NcursesTerminal::DrawRow(const Screen& screen, int row, bool whole) {
  bool content = false;
  for (int col = 0; col < screen.width(); ++col) {
    const Cell cell = screen.At(col, row);
    if (cell.other != 0 || (cell.ch != ' ' && cell.ch != 0 && cell.ch != 0xFF)) content = true;
    if (!whole && shown_.At(col, row) == cell) continue;
    // The wide character to its left has drawn a covered cell already.
    if (cell.covered() && col > 0 && screen.At(col - 1, row).wide()) continue;
    DrawCell(col, row, cell);
  }
  return content;
}

void NcursesTerminal::ShowTooSmall(int width, int height) {
  werase(stdscr);
  char message[160];
  std::snprintf(message, sizeof message,
                "This terminal is %dx%d. Quillon needs at least %dx%d: please make it larger.", columns_,
                rows_, width, height);
  attrset(A_NORMAL);
  mvaddstr(0, 0, message);  // ncurses wraps it in a narrow terminal
  curs_set(0);
  redrawAll_ = true;  // the screen comes back whole once it fits
  Refresh();
}

void NcursesTerminal::Refresh() {
  wnoutrefresh(stdscr);
  doupdate();
  Relay();
}

// Sends what ncurses wrote on to the terminal. The alternate screen is left
// out, so the program's last screen stays when it ends.
void NcursesTerminal::Relay() {
  std::fflush(static_cast<FILE*>(pipeFile_));
  std::string out;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(pipe_[0], chunk, sizeof chunk);
    if (n <= 0) break;
    out.append(chunk, static_cast<size_t>(n));
  }
  Strip(out, enterAlternate_);
  Strip(out, leaveAlternate_);
  Emit(out);
}

void NcursesTerminal::Emit(const char* data, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(outFd_, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{outFd_, POLLOUT, 0};
      ::poll(&out, 1, 100);
      continue;
    }
    if (n <= 0) return;  // the terminal is gone: its hang-up or the next read ends the program
    bytesWritten_ += static_cast<uint64_t>(n);
    data += n;
    length -= static_cast<size_t>(n);
  }
}

std::string NcursesTerminal::ModeSequences(bool on) const { return on ? kModesOn : kModesOff; }

// A read of 0 bytes or an error other than a retry: the terminal has gone
// away, and no read will give another key.
void NcursesTerminal::ReadInput() {
  char bytes[4096];
  ssize_t n = ::read(inFd_, bytes, sizeof bytes);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) gone_ = true;
  if (n > 0) decoder_.Feed(std::string_view(bytes, static_cast<size_t>(n)), NowMs(), pending_);
}

void NcursesTerminal::Collect(int timeoutMs) {
  if (gone_) {
    // Nothing more will come: a wait with a limit only passes its time.
    if (timeoutMs > 0) ::poll(nullptr, 0, timeoutMs);
    return;
  }
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {winchPipe[0], POLLIN, 0}};
  int ready = ::poll(fds, 2, timeoutMs);
  if (ready <= 0) return;
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (::read(winchPipe[0], drain, sizeof drain) > 0) {
    }
    UpdateSize();
    pending_.push_back(InputEvent::Of(InputEvent::kResize));
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput();
  // An Esc, or the start of a sequence: the rest follows within moments.
  while (decoder_.pending()) {
    pollfd more{inFd_, POLLIN, 0};
    if (gone_ || ::poll(&more, 1, kEscWaitMs) <= 0) {
      decoder_.Flush(pending_);
      break;
    }
    ReadInput();
  }
}

bool NcursesTerminal::TooSmall() const { return columns_ < neededColumns_ || rows_ < neededRows_; }

// While the "too small" message hides the screen, keys wait: only a
// resize gets through, so that the screen can be drawn again before the
// keys that waited act on it.
bool NcursesTerminal::TakeEvents(std::vector<InputEvent>& out) {
  const auto resize = [](const InputEvent& e) { return e.type == InputEvent::kResize; };
  auto end = std::stable_partition(pending_.begin(), pending_.end(), resize);
  if (!TooSmall()) end = pending_.end();
  out.insert(out.end(), pending_.begin(), end);
  const bool any = end != pending_.begin();
  pending_.erase(pending_.begin(), end);
  return any;
}

bool NcursesTerminal::ReadEvents(std::vector<InputEvent>& out, int timeoutMs) {
  int64_t deadline = NowMs() + (timeoutMs > 0 ? timeoutMs : 0);
  for (;;) {
    if (TakeEvents(out)) return true;
    if (gone_) return false;
    int wait = timeoutMs < 0 ? -1 : static_cast<int>(std::max<int64_t>(0, deadline - NowMs()));
    Collect(wait);
    if (timeoutMs >= 0 && NowMs() >= deadline) return TakeEvents(out);
  }
}

void NcursesTerminal::Delay(int ms) {
  int64_t deadline = NowMs() + ms;
  for (int64_t left = ms; left > 0; left = deadline - NowMs()) Collect(static_cast<int>(left));
}

void NcursesTerminal::Tone(int hertz) {
  // A terminal has no speaker: the start of a tone rings its bell.
  if (hertz > 0 && !suspended_) Emit("\a", 1);
}

void NcursesTerminal::SetMouseReporting(bool on) {
  if (mouse_ == on) return;
  mouse_ = on;
  if (!suspended_) Emit(ModeSequences(on));
}

// The terminal is given back with the cursor on the line after the last one
// the program wrote, as a PC program leaves the screen.
void NcursesTerminal::LeaveCursorBelowContent() {
  const int row = lastContentRow_ + 1;
  Emit(WholeScreenScrolls(rows_) + CursorToRow(std::min(row, rows_ - 1)));
  if (row >= rows_) Emit("\r\n", 2);
}

void NcursesTerminal::Suspend() {
  if (suspended_) return;
  if (mouse_) Emit(ModeSequences(false));
  curs_set(1);
  endwin();
  Relay();
  LeaveCursorBelowContent();
  ::tcsetattr(inFd_, TCSANOW, &original_);
  ReleaseTerminalGuard();  // given back already; Resume arms it again
  suspended_ = true;
}

void NcursesTerminal::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  if (!EnterRawMode()) {
    gone_ = true;
    return;
  }
  UpdateSize();
  if (mouse_) Emit(ModeSequences(true));
}

}  // namespace platform

// The terminal backend for real terminals: ncursesw draws the screen model
// (code page 437 glyphs as Unicode, the 16 PC colours) and sends only what
// changed; input is read here from the tty and decoded by InputDecoder.
//
// ncurses writes into a pipe that this backend relays to the terminal, so
// every byte sent is counted and the output needs no alternate screen: when
// the program ends, its last screen stays, as on the PC.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/input_decoder.h"
#include "console/terminal.h"

namespace platform {

class NcursesTerminal : public Terminal {
 public:
  // How long an Esc waits for the rest of a sequence before it counts alone.
  static constexpr int kEscWaitMs = 25;

  // Takes the terminal on the descriptors (the same tty, normally 0 and 1),
  // for the terminal type `termName` (nullptr: $TERM). Throws
  // std::runtime_error when there is no terminal to take: input or output
  // not a terminal, an unknown type, or one that cannot place the cursor
  // (TERM=dumb).
  explicit NcursesTerminal(int inFd = 0, int outFd = 1, const char* termName = nullptr);
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  int columns() const override { return columns_; }
  int rows() const override { return rows_; }
  void Present(const Screen& screen) override;
  bool ReadEvents(std::vector<InputEvent>& out, int timeoutMs) override;
  int inputFd() const override { return inFd_; }
  void Delay(int ms) override;
  void Tone(int hertz) override;
  void Suspend() override;
  void Resume() override;
  void SetMouseReporting(bool on) override;
  uint64_t bytesWritten() const override { return bytesWritten_; }

 private:
  enum class Colors { kNone, kEight, kSixteen };

  void Close();  // what the constructor took, given back
  bool TooSmall() const;
  bool TakeEvents(std::vector<InputEvent>& out);
  void SetUpColors();
  bool EnterRawMode();  // false with errno set when the terminal refuses
  void UpdateSize();
  void ArmGuard();
  void DrawCell(int col, int row, const Cell& cell);
  // The cells of a row that differ from shown_ (all when `whole`); whether
  // the row shows anything but blanks.
  bool DrawRow(const Screen& screen, int row, bool whole);
  void ShowTooSmall(int width, int height);
  void Refresh();
  void Relay();
  void Emit(const char* data, size_t length);
  void Emit(const std::string& text) { Emit(text.data(), text.size()); }
  std::string ModeSequences(bool on) const;
  // Waits for input or a resize; reads and decodes what came.
  void Collect(int timeoutMs);
  void ReadInput();
  void LeaveCursorBelowContent();

  int inFd_;
  int outFd_;
  int pipe_[2] = {-1, -1};
  void* screen_ = nullptr;  // ncurses SCREEN
  void* pipeFile_ = nullptr;
  void* inFile_ = nullptr;
  termios original_{};
  Colors colors_ = Colors::kNone;
  int columns_ = 80;
  int rows_ = 25;
  Screen shown_{1, 1};              // what the terminal shows
  std::vector<bool> rowHasContent_;  // of each row of shown_: more than blanks
  bool redrawAll_ = true;
  bool suspended_ = false;
  bool mouse_ = false;
  InputDecoder decoder_;
  std::vector<InputEvent> pending_;
  uint64_t bytesWritten_ = 0;
  int lastContentRow_ = -1;
  std::string enterAlternate_;  // the terminal's sequences for the alternate screen
  std::string leaveAlternate_;
  int neededColumns_ = 0;  // the size of the screen last presented
  int neededRows_ = 0;
};

}  // namespace platform

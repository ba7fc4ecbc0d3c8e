// Turns the bytes a terminal sends (xterm, tmux, the Linux console) into the
// program's key and mouse events, in the PC BIOS form the shell and the
// window framework read. Pure: no I/O, time passed in, so it is tested as a
// table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace platform {

class InputDecoder {
 public:
  // Two presses of one button at one place within this time are a double
  // click.
  static constexpr int64_t kDoubleClickMs = 400;

  // Decodes the bytes; complete events are appended to `out`. `nowMs` is the
  // time they arrived (any clock counting milliseconds).
  void Feed(std::string_view bytes, int64_t nowMs, std::vector<InputEvent>& out);

  // Whether the bytes fed so far end in an unfinished sequence that more
  // bytes may complete (an Esc may begin one). The caller waits a moment for
  // more, then calls Flush.
  bool pending() const { return !pasting_ && !buffer_.empty(); }

  // No more bytes came: a lone Esc is the Esc key, any other unfinished
  // sequence is dropped. Inside a paste nothing is dropped.
  void Flush(std::vector<InputEvent>& out);

 private:
  size_t DecodeOne(std::string_view s, int64_t nowMs, std::vector<InputEvent>& out);
  size_t DecodeEscape(std::string_view s, int64_t nowMs, std::vector<InputEvent>& out);
  size_t DecodeCsi(std::string_view s, int64_t nowMs, std::vector<InputEvent>& out);
  size_t DecodeSs3(std::string_view s, std::vector<InputEvent>& out);
  size_t DecodeMouse(std::string_view s, int64_t nowMs, std::vector<InputEvent>& out);
  size_t DecodePaste(std::string_view s, std::vector<InputEvent>& out);
  size_t Runaway();
  size_t Discard(std::string_view s, int64_t nowMs, std::vector<InputEvent>& out);
  MouseEvent MakeMouse(int code, int x, int y, bool release, int64_t nowMs);

  std::string buffer_;
  bool pasting_ = false;
  bool discarding_ = false;  // inside a sequence too long to be a real one
  bool pasteAfterCr_ = false;
  uint8_t heldButtons_ = 0;
  struct Click {
    int64_t timeMs = 0;
    int x = -1, y = -1;
    uint8_t button = 0;
  } lastClick_;
};

}  // namespace platform

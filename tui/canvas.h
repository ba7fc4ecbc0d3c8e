// What a view draws with: cell output in the view's own coordinates,
// clipped to the part of the screen the view may cover.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/screen.h"
#include "tui/geometry.h"

namespace tui {

class Canvas {
 public:
  // origin: screen position of the view's (0,0); clip: screen area drawn to.
  Canvas(platform::Screen& screen, Point origin, Area clip) : screen_(screen), origin_(origin), clip_(clip) {}

  void Put(int x, int y, uint8_t ch, uint8_t attr);
  void PutChar(int x, int y, char32_t ch, uint8_t attr);  // any Unicode character
  // The same, a wide character (platform::IsWide) taking two cells; the
  // half of one that the clip leaves shows as a blank.
  void PutWide(int x, int y, char32_t ch, uint8_t attr);
  void Fill(Area area, uint8_t ch, uint8_t attr);
  // Writes UTF-8 text from (x,y), a byte that is not UTF-8 shown as its
  // code page 437 glyph; returns the column after it.
  int Text(int x, int y, std::string_view text, uint8_t attr);
  // Text with "~x~" pairs: the enclosed part in `highlight`, tildes dropped.
  int TildeText(int x, int y, std::string_view text, uint8_t normal, uint8_t highlight);
  // A canvas for a child at `area` (in this canvas's coordinates).
  Canvas Sub(Area area) const;

  Point origin() const { return origin_; }
  Area clip() const { return clip_; }

 private:
  platform::Screen& screen_;
  Point origin_;
  Area clip_;
};

// Length in characters of a "~x~" text without its tildes, and its hot letter (lower case, 0 if none).
int TildeLength(std::string_view text);
char HotLetter(std::string_view text);

}  // namespace tui

#include "tui/canvas.h"

#include <algorithm>

#include "platform/utf8.h"

namespace tui {

void Canvas::Put(int x, int y, uint8_t ch, uint8_t attr) {
  Point p = origin_ + Point{x, y};
  if (!clip_.Contains(p)) return;
  screen_.Put(p.x, p.y, ch, attr);
}

void Canvas::PutChar(int x, int y, char32_t ch, uint8_t attr) {
  Point p = origin_ + Point{x, y};
  if (!clip_.Contains(p)) return;
  screen_.PutChar(p.x, p.y, ch, attr);
}

void Canvas::PutWide(int x, int y, char32_t ch, uint8_t attr) {
  if (!platform::IsWide(ch)) return PutChar(x, y, ch, attr);
  Point p = origin_ + Point{x, y};
  bool first = clip_.Contains(p), second = clip_.Contains(p + Point{1, 0});
  if (first && second) return screen_.PutWide(p.x, p.y, ch, attr);
  if (first) screen_.Put(p.x, p.y, ' ', attr);
  if (second) screen_.Put(p.x + 1, p.y, ' ', attr);
}

void Canvas::Fill(Area area, uint8_t ch, uint8_t attr) {
  Area a = area.Moved(origin_.x, origin_.y).Intersect(clip_);
  if (a.empty()) return;
  screen_.Fill(a.x, a.y, a.right() - 1, a.bottom() - 1, platform::Cell{ch, attr});
}

int Canvas::Text(int x, int y, std::string_view text, uint8_t attr) {
  for (size_t at = 0; at < text.size();) {
    platform::Utf8Char c = platform::DecodeUtf8(text, at);
    PutChar(x++, y, platform::Utf8Glyph(c), attr);
    at += c.length;
  }
  return x;
}

int Canvas::TildeText(int x, int y, std::string_view text, uint8_t normal, uint8_t highlight) {
  bool high = false;
  for (size_t at = 0; at < text.size();) {
    platform::Utf8Char c = platform::DecodeUtf8(text, at);
    at += c.length;
    if (c.valid && c.ch == '~') {
      high = !high;
      continue;
    }
    PutChar(x++, y, platform::Utf8Glyph(c), high ? highlight : normal);
  }
  return x;
}

Canvas Canvas::Sub(Area area) const {
  Area onScreen = area.Moved(origin_.x, origin_.y);
  return Canvas(screen_, {onScreen.x, onScreen.y}, onScreen.Intersect(clip_));
}

int TildeLength(std::string_view text) {
  return static_cast<int>(platform::Utf8Count(text) - std::count(text.begin(), text.end(), '~'));
}

char HotLetter(std::string_view text) {
  size_t at = text.find('~');
  if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
  char c = text[at + 1];
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace tui

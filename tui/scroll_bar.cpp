#include "tui/scroll_bar.h"

#include <algorithm>

#include "tui/app.h"
#include "tui/commands.h"
#include "tui/container.h"

namespace tui {

namespace {
constexpr uint8_t kUp = 0x1E, kDown = 0x1F, kLeft = 0x11, kRight = 0x10;
constexpr uint8_t kPage = 0xB1, kThumb = 0xFE;
}  // namespace

ScrollBar::ScrollBar(Area bounds) : Widget(bounds) {}

void ScrollBar::SetValue(int value) { value_ = std::clamp(value, min_, std::max(min_, max_)); }

void ScrollBar::SetRange(int minimum, int maximum) {
  min_ = minimum;
  max_ = std::max(minimum, maximum);
  SetValue(value_);
}

void ScrollBar::SetSteps(int page, int arrow) {
  page_ = std::max(1, page);
  arrow_ = std::max(1, arrow);
}

void ScrollBar::SetParams(int value, int minimum, int maximum, int page, int arrow) {
  SetSteps(page, arrow);
  min_ = minimum;
  max_ = std::max(minimum, maximum);
  SetValue(value);
}

int ScrollBar::ThumbPosition() const {
  int track = Length() - 2;
  if (track <= 1 || max_ == min_) return 1;
  return 1 + static_cast<int>((static_cast<long>(value_ - min_) * (track - 1) + (max_ - min_) / 2) / (max_ - min_));
}

void ScrollBar::Draw(Canvas& canvas) {
  const WindowColors& c = Colors();
  int n = Length();
  auto put = [&](int i, uint8_t ch, uint8_t attr) {
    if (vertical())
      canvas.Put(0, i, ch, attr);
    else
      canvas.Put(i, 0, ch, attr);
  };
  for (int i = 1; i < n - 1; ++i) put(i, kPage, c.scrollPage);
  put(0, vertical() ? kUp : kLeft, c.scrollIcons);
  put(n - 1, vertical() ? kDown : kRight, c.scrollIcons);
  if (n > 2) put(ThumbPosition(), kThumb, c.scrollIcons);
}

void ScrollBar::ChangeTo(int value) {
  int old = value_;
  SetValue(value);
  if (value_ != old) BroadcastToOwner(cmd::kScrollBarChanged, this);
}

void ScrollBar::ChangeBy(int delta) { ChangeTo(value_ + delta); }

void ScrollBar::HandleEvent(Event& event) {
  if (event.type == EventType::kMouseWheel) {
    ChangeBy(event.wheel * arrow_ * 3);
    event.Handled();
    return;
  }
  if (event.type != EventType::kMouseDown) return;
  Point p = ToLocal(event.where);
  int at = vertical() ? p.y : p.x;
  int thumb = ThumbPosition();
  event.Handled();
  if (at == 0) {
    ChangeBy(-arrow_);
  } else if (at == Length() - 1) {
    ChangeBy(arrow_);
  } else if (at < thumb) {
    ChangeBy(-page_);
  } else if (at > thumb) {
    ChangeBy(page_);
  } else if (App* app = App::Current()) {
    // Dragging the thumb: the value follows the pointer along the track.
    for (;;) {
      Event e;
      app->NextEvent(e);
      if (e.type != EventType::kMouseMove && e.type != EventType::kMouseUp) continue;
      Point q = ToLocal(e.where);
      int track = Length() - 3;
      int pos = std::clamp((vertical() ? q.y : q.x) - 1, 0, std::max(0, track));
      if (track > 0) ChangeTo(min_ + (pos * (max_ - min_) + track / 2) / track);
      if (e.type == EventType::kMouseUp) return;
    }
  }
}

}  // namespace tui

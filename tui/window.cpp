#include "tui/window.h"

#include <algorithm>

#include "platform/utf8.h"
#include "tui/app.h"
#include "tui/commands.h"
#include "tui/scroll_bar.h"

namespace tui {

namespace {
constexpr uint8_t kCloseIcon = 0xFE;  // ■
constexpr uint8_t kZoomIcon = 0x18;   // ↑
constexpr uint8_t kUnzoomIcon = 0x12; // ↕

struct FrameGlyphs {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameGlyphs kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr FrameGlyphs kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};

bool Shifted(const Event& e) { return (e.shift & platform::kShift) != 0; }
// Marks the window as being dragged for the length of a move or resize loop.
struct DraggingFlag {
  explicit DraggingFlag(bool& raised) : flag(raised) { flag = true; }
  ~DraggingFlag() { flag = false; }
  bool& flag;
};

}  // namespace

Window::Window(Area bounds, std::string title, Scheme scheme)
    : Container(bounds), title_(std::move(title)), scheme_(scheme), unzoomed_(bounds) {
  SetOptions(opt::kSelectable | opt::kTopSelect);
}

ScrollBar* Window::AddScrollBar(bool vertical) {
  if (vertical) {
    auto bar = std::make_unique<ScrollBar>(Area{width() - 1, 1, 1, height() - 2});
    bar->SetFollow(follow::kLeft | follow::kRight | follow::kBottom);
    return Insert(std::move(bar));
  }
  auto bar = std::make_unique<ScrollBar>(Area{2, height() - 1, width() - 4, 1});
  bar->SetFollow(follow::kTop | follow::kBottom | follow::kRight);
  return Insert(std::move(bar));
}

void Window::Close() {
  if (!Valid(cmd::kClose)) return;
  if (modal_) {
    EndModal(cmd::kCancel);
    return;
  }
  if (owner() != nullptr) owner()->Destroy(this);
}

Area Window::Limits() const {
  if (owner() == nullptr) return bounds();
  return {0, 0, owner()->width(), owner()->height()};
}

void Window::Zoom() {
  Area full = Limits();
  if (bounds() != full) {
    unzoomed_ = bounds();
    SetBounds(full);
    zoomed_ = true;
  } else {
    SetBounds(unzoomed_);
    zoomed_ = false;
  }
}

void Window::EndModal(uint16_t command) {
  endCommand_ = command;
  ended_ = true;
}

void Window::PlaceWithin(Area wanted, bool resize) {
  Area lim = Limits();
  Point min = MinimumSize();
  if (resize) {
    wanted.w = std::clamp(wanted.w, std::min(min.x, lim.w), std::max(lim.w - wanted.x, min.x));
    wanted.h = std::clamp(wanted.h, std::min(min.y, lim.h), std::max(lim.h - wanted.y, min.y));
  } else {
    wanted.x = std::clamp(wanted.x, 2 - wanted.w, lim.w - 2);
    wanted.y = std::clamp(wanted.y, 0, lim.h - 1);
  }
  SetBounds(wanted);
  zoomed_ = bounds() == lim;
}

void Window::SizeMoveByKeyboard() {
  App* app = App::Current();
  if (app == nullptr || !(flags_ & (wflag::kMove | wflag::kGrow))) return;
  const Area saved = bounds();
  DraggingFlag guard{dragging_};
  for (;;) {
    Event e;
    app->NextEvent(e);
    if (e.type != EventType::kKey) continue;
    if (e.keyCode == key::kEnter) return;
    if (e.keyCode == key::kEsc) {
      SetBounds(saved);
      zoomed_ = bounds() == Limits();
      return;
    }
    int dx = e.keyCode == key::kLeft ? -1 : e.keyCode == key::kRight ? 1 : 0;
    int dy = e.keyCode == key::kUp ? -1 : e.keyCode == key::kDown ? 1 : 0;
    if (dx == 0 && dy == 0) continue;
    Area b = bounds();
    if (Shifted(e) && (flags_ & wflag::kGrow))
      PlaceWithin({b.x, b.y, b.w + dx, b.h + dy}, true);
    else if (!Shifted(e) && (flags_ & wflag::kMove))
      PlaceWithin(b.Moved(dx, dy), false);
  }
}

void Window::DragByMouse(const Event& down, bool resize) {
  App* app = App::Current();
  if (app == nullptr) return;
  const Area start = bounds();
  DraggingFlag guard{dragging_};
  for (;;) {
    Event e;
    app->NextEvent(e);
    if (e.type == EventType::kMouseMove || e.type == EventType::kMouseUp) {
      int dx = e.where.x - down.where.x, dy = e.where.y - down.where.y;
      if (resize)
        PlaceWithin({start.x, start.y, start.w + dx, start.h + dy}, true);
      else
        PlaceWithin(start.Moved(dx, dy), false);
    }
    if (e.type == EventType::kMouseUp) return;
  }
}

void Window::HandleEvent(Event& event) {
  if (event.type == EventType::kMouseDown) {
    Point p = ToLocal(event.where);
    bool active = IsFocused();
    if (p.y == 0) {
      if ((flags_ & wflag::kClose) && active && p.x >= 2 && p.x <= 4) {
        event.Handled();
        Close();
        return;
      }
      bool onZoom = p.x >= width() - 5 && p.x <= width() - 3;
      if ((flags_ & wflag::kZoom) && (event.doubleClick || (active && onZoom))) {
        event.Handled();
        Zoom();
        return;
      }
      if (flags_ & wflag::kMove) {
        event.Handled();
        DragByMouse(event, false);
        return;
      }
    }
    if ((flags_ & wflag::kGrow) && p.y == height() - 1 && p.x >= width() - 2) {
      event.Handled();
      DragByMouse(event, true);
      return;
    }
  }
  Container::HandleEvent(event);
  if (event.type != EventType::kCommand) return;
  switch (event.command) {
    case cmd::kClose:
      if (!(flags_ & wflag::kClose) || (event.source != nullptr && event.source != this)) return;
      event.Handled();
      Close();
      return;
    case cmd::kZoom:
      if (!(flags_ & wflag::kZoom)) return;
      event.Handled();
      Zoom();
      return;
    case cmd::kResize:
      if (!(flags_ & (wflag::kMove | wflag::kGrow))) return;
      event.Handled();
      SizeMoveByKeyboard();
      return;
    default:
      return;
  }
}

void Window::DrawBackground(Canvas& canvas) {
  canvas.Fill({1, 1, width() - 2, height() - 2}, ' ', Colors().text);
  DrawFrame(canvas);
}

void Window::DrawFrame(Canvas& canvas) {
  const WindowColors& c = Colors();
  const bool active = IsFocused() && !dragging_;
  const FrameGlyphs& g = active ? kDouble : kSingle;
  const uint8_t attr = dragging_ ? c.frameDragging : active ? c.frameActive : c.framePassive;
  const int w = width(), h = height();
  canvas.Fill({1, 0, w - 2, 1}, g.horizontal, attr);
  canvas.Fill({1, h - 1, w - 2, 1}, g.horizontal, attr);
  canvas.Fill({0, 1, 1, h - 2}, g.vertical, attr);
  canvas.Fill({w - 1, 1, 1, h - 2}, g.vertical, attr);
  canvas.Put(0, 0, g.topLeft, attr);
  canvas.Put(w - 1, 0, g.topRight, attr);
  canvas.Put(0, h - 1, g.bottomLeft, attr);
  canvas.Put(w - 1, h - 1, g.bottomRight, attr);

  // Title centred in the room the icons leave; a long one keeps its end.
  int room = w - 12;
  std::string_view shown = title_;
  if (room > 0) shown = platform::Utf8Tail(shown, room);
  if (room > 0 && !shown.empty()) {
    int x = (w - static_cast<int>(platform::Utf8Count(shown)) - 2) / 2;
    canvas.Text(x, 0, " " + std::string(shown) + " ", attr);
  }
  if (!active) return;
  if (flags_ & wflag::kClose) {
    canvas.Text(2, 0, "[ ]", attr);
    canvas.Put(3, 0, kCloseIcon, c.frameIcon);
  }
  if (flags_ & wflag::kZoom) {
    canvas.Text(w - 5, 0, "[ ]", attr);
    canvas.Put(w - 4, 0, zoomed_ ? kUnzoomIcon : kZoomIcon, c.frameIcon);
  }
  if (flags_ & wflag::kGrow) {
    canvas.Put(w - 2, h - 1, 0xC4, c.frameIcon);
    canvas.Put(w - 1, h - 1, 0xD9, c.frameIcon);
  }
}

}  // namespace tui

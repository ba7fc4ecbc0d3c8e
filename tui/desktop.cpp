#include "tui/desktop.h"

#include <cmath>

#include "tui/commands.h"
#include "tui/window.h"

namespace tui {

Desktop::Desktop(Area bounds) : Container(bounds) { SetOptions(opt::kSelectable); }

std::vector<Window*> Desktop::Windows() const {
  std::vector<Window*> out;
  for (Widget* w : children())
    if (auto* window = dynamic_cast<Window*>(w); window != nullptr && window->visible()) out.push_back(window);
  return out;
}

Window* Desktop::ActiveWindow() const { return dynamic_cast<Window*>(current()); }

std::vector<Window*> Desktop::Tileable() const {
  std::vector<Window*> out;
  for (Window* w : Windows())
    if (w->HasOption(opt::kTileable)) out.push_back(w);
  return out;
}

std::vector<Area> TileAreas(Area area, int count) {
  std::vector<Area> out;
  if (count <= 0) return out;
  int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  int rows = (count + cols - 1) / cols;
  for (int i = 0; i < count; ++i) {
    int row = i / cols;
    int inRow = row == rows - 1 ? count - row * cols : cols;
    int col = i % cols;
    int x0 = area.x + col * area.w / inRow, x1 = area.x + (col + 1) * area.w / inRow;
    int y0 = area.y + row * area.h / rows, y1 = area.y + (row + 1) * area.h / rows;
    out.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  return out;
}

std::vector<Area> CascadeAreas(Area area, int count) {
  std::vector<Area> out;
  // Each window one cell right of and below the one behind it, all reaching
  // the bottom-right corner; past what the area allows they stack.
  int maxOffset = std::max(0, std::min(area.w - 16, area.h - 6));
  for (int i = 0; i < count; ++i) {
    int d = std::min(i, maxOffset);
    out.push_back({area.x + d, area.y + d, area.w - d, area.h - d});
  }
  return out;
}

void Desktop::Tile() {
  std::vector<Window*> ws = Tileable();
  // The front window gets the first place.
  std::vector<Area> areas = TileAreas({0, 0, width(), height()}, static_cast<int>(ws.size()));
  for (size_t i = 0; i < ws.size(); ++i) ws[ws.size() - 1 - i]->SetBounds(areas[i]);
}

void Desktop::Cascade() {
  std::vector<Window*> ws = Tileable();
  std::vector<Area> areas = CascadeAreas({0, 0, width(), height()}, static_cast<int>(ws.size()));
  for (size_t i = 0; i < ws.size(); ++i) ws[i]->SetBounds(areas[i]);
}

void Desktop::SelectNext() {
  std::vector<Window*> ws;
  for (Window* w : Windows())
    if (w->HasOption(opt::kSelectable)) ws.push_back(w);
  if (ws.size() < 2) return;
  SendToBack(ws.back());
  SetCurrent(ws[ws.size() - 2]);
}

void Desktop::SelectPrevious() {
  std::vector<Window*> ws;
  for (Window* w : Windows())
    if (w->HasOption(opt::kSelectable)) ws.push_back(w);
  if (ws.size() < 2) return;
  SetCurrent(ws.front());
}

void Desktop::HandleEvent(Event& event) {
  Container::HandleEvent(event);
  if (event.type != EventType::kCommand) return;
  if (event.command == cmd::kNext) {
    SelectNext();
    event.Handled();
  } else if (event.command == cmd::kPrev) {
    SelectPrevious();
    event.Handled();
  }
}

void Desktop::DrawBackground(Canvas& canvas) {
  const DesktopColors& c = DesktopColorTable();
  canvas.Fill({0, 0, width(), height()}, c.pattern, c.background);
}

}  // namespace tui

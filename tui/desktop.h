// The desktop: the area between menu bar and status line that holds the
// windows, with tile, cascade, next and previous.
#pragma once

#include <vector>

#include "tui/container.h"

namespace tui {

class Window;

class Desktop : public Container {
 public:
  explicit Desktop(Area bounds);

  // Visible windows, back to front.
  std::vector<Window*> Windows() const;
  Window* ActiveWindow() const;
  // Tile and cascade the visible tileable windows over the whole desktop.
  void Tile();
  void Cascade();
  // Next: the front window goes behind the others. Previous: the backmost
  // window comes to the front.
  void SelectNext();
  void SelectPrevious();

  void HandleEvent(Event& event) override;

 protected:
  void DrawBackground(Canvas& canvas) override;

 private:
  std::vector<Window*> Tileable() const;
};

// The layouts, exposed for tests: areas for n windows over `area`.
std::vector<Area> TileAreas(Area area, int count);
std::vector<Area> CascadeAreas(Area area, int count);

}  // namespace tui

// Points and rectangles in cells. Coordinates are 0-based; an Area is its
// top-left corner and its size.
#pragma once

#include <algorithm>

namespace tui {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Area {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Area&) const = default;

  int right() const { return x + w; }   // exclusive
  int bottom() const { return y + h; }  // exclusive
  bool empty() const { return w <= 0 || h <= 0; }
  bool Contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  Area Moved(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
  Area Intersect(const Area& o) const {
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return {l, t, std::max(0, r - l), std::max(0, b - t)};
  }
};

}  // namespace tui

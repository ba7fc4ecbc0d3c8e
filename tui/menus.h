// The menu bar on the top line and its drop-down menus, built from item
// lists. Texts carry "~x~" hot letters. A menu opens with F10 (or
// cmd::kMenu), Alt+its letter or a click; an item's key works from anywhere
// while its command is enabled. Disabled items are dimmed and refused.
#pragma once

#include <string>
#include <vector>

#include "tui/widget.h"

namespace tui {

struct MenuItem {
  std::string text;     // empty for a separator
  uint16_t command = 0;
  uint16_t key = 0;     // key code that chooses the item from anywhere, 0 none
  std::string keyText;  // shown at the right, may be empty with a key

  static MenuItem Item(std::string text, uint16_t command, uint16_t key = 0, std::string keyText = "") {
    return MenuItem{std::move(text), command, key, std::move(keyText)};
  }
  static MenuItem Separator() { return MenuItem{}; }
  bool separator() const { return text.empty(); }
};

struct Menu {
  std::string title;
  std::vector<MenuItem> items;
};

// The standard lists: File (New … Exit), Edit (Undo … Clear) and Windows
// (Tile … Close), with their commands and keys.
std::vector<MenuItem> StandardFileItems();
std::vector<MenuItem> StandardEditItems();
std::vector<MenuItem> StandardWindowItems();

class MenuBar : public Widget {
 public:
  MenuBar(Area bounds, std::vector<Menu> menus);

  const std::vector<Menu>& menus() const { return menus_; }
  // Runs the menus from menu `first` (opened) until an item is chosen or
  // the user leaves; returns the chosen command, 0 for none.
  uint16_t Execute(int first);

  void Draw(Canvas& canvas) override;
  void HandleEvent(Event& event) override;

  // Column of each menu title on the bar (for tests and mouse hits).
  int TitleColumn(int menu) const;

 private:
  friend class MenuSession;
  int MenuAt(int column) const;
  int MenuOfAltKey(uint16_t keyCode) const;
  const MenuItem* ItemOfKey(uint16_t keyCode) const;
  std::vector<Menu> menus_;
  int active_ = -1;  // highlighted title while the menus run
};

}  // namespace tui

// The four pick-list menus of the shell.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kit {

struct Menu {
  std::string title;               // 49 characters
  std::vector<std::string> items;  // padded to the menu's item length; the last is "Return"
  std::vector<std::string> hints;  // for each item, what it does: row 25 while the bar is on it
};

// The menus in the order of the main screen's keys.
enum class MenuId { kOption, kSend, kReceive, kConvert };

const Menu& MenuOf(MenuId menu);

}  // namespace kit

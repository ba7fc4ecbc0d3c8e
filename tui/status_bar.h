// The status line on the bottom line: key items that send commands. An
// item may have no text: it is not shown but its key still works.
#pragma once

#include <string>
#include <vector>

#include "tui/widget.h"

namespace tui {

struct StatusItem {
  std::string text;  // "~F2~ Save"; empty: not shown
  uint16_t key = 0;
  uint16_t command = 0;
};

class StatusBar : public Widget {
 public:
  StatusBar(Area bounds, std::vector<StatusItem> items);

  const std::vector<StatusItem>& items() const { return items_; }
  // The command of an enabled item with this key, or 0.
  uint16_t CommandOfKey(uint16_t keyCode) const;

  void Draw(Canvas& canvas) override;
  void HandleEvent(Event& event) override;

 private:
  int ItemAt(int column) const;
  std::vector<StatusItem> items_;
};

}  // namespace tui

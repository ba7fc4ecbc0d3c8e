#include "tui/status_bar.h"

#include "tui/commands.h"

namespace tui {

StatusBar::StatusBar(Area bounds, std::vector<StatusItem> items) : Widget(bounds), items_(std::move(items)) {
  SetOptions(opt::kPreProcess);
  SetFollow(follow::kTop | follow::kBottom | follow::kRight);
}

uint16_t StatusBar::CommandOfKey(uint16_t keyCode) const {
  if (keyCode == 0) return 0;
  for (const StatusItem& i : items_)
    if (i.key == keyCode && CommandEnabled(i.command)) return i.command;
  return 0;
}

// Items with text are laid out from column 1, each followed by two blanks.
int StatusBar::ItemAt(int column) const {
  int x = 1;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].text.empty()) continue;
    int len = TildeLength(items_[i].text);
    if (column >= x - 1 && column <= x + len) return static_cast<int>(i);
    x += len + 2;
  }
  return -1;
}

void StatusBar::Draw(Canvas& canvas) {
  const StatusColors& c = StatusColorTable();
  canvas.Fill({0, 0, width(), 1}, ' ', c.normal);
  int x = 1;
  for (const StatusItem& i : items_) {
    if (i.text.empty()) continue;
    bool enabled = CommandEnabled(i.command);
    canvas.TildeText(x, 0, i.text, enabled ? c.normal : c.disabled, enabled ? c.shortcut : c.disabled);
    x += TildeLength(i.text) + 2;
  }
}

void StatusBar::HandleEvent(Event& event) {
  uint16_t command = 0;
  if (event.type == EventType::kKey) {
    command = CommandOfKey(event.keyCode);
  } else if (event.type == EventType::kMouseDown) {
    int i = ItemAt(ToLocal(event.where).x);
    if (i >= 0 && CommandEnabled(items_[i].command)) command = items_[i].command;
    if (command == 0) event.Handled();
  }
  if (command == 0) return;
  event.Handled();
  PostCommand(command);
}

}  // namespace tui

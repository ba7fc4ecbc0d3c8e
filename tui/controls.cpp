#include "tui/controls.h"

#include <algorithm>

#include "platform/utf8.h"
#include "tui/commands.h"
#include "tui/window.h"

namespace tui {

namespace {
bool IsAltOf(const Event& e, const std::string& text) {
  char hot = HotLetter(text);
  return e.type == EventType::kKey && hot != 0 && key::LetterOfAlt(e.keyCode) == hot;
}

bool IsLetterOf(const Event& e, const std::string& text) {
  char hot = HotLetter(text);
  char32_t typed = e.type == EventType::kKey && !(e.shift & (platform::kAlt | platform::kCtrl)) ? e.TypedChar() : 0;
  if (typed >= 'A' && typed <= 'Z') typed += 'a' - 'A';
  return hot != 0 && typed == static_cast<char32_t>(hot);
}
}  // namespace

// Push buttons.

PushButton::PushButton(Area bounds, std::string title, uint16_t command, button::Flags flags)
    : Widget(bounds), title_(std::move(title)), command_(command), flags_(flags) {
  SetOptions(opt::kSelectable | opt::kFirstClick | opt::kPostProcess);
}

void PushButton::Press() {
  if (!CommandEnabled(command_)) return;
  if (flags_ & button::kBroadcast)
    BroadcastToOwner(command_, this);
  else
    PostCommand(command_, this);
}

void PushButton::Draw(Canvas& canvas) {
  const WindowColors& c = Colors();
  bool shadow = !(flags_ & button::kNoShadow);
  int face = shadow ? width() - 1 : width();
  bool enabled = CommandEnabled(command_);
  uint8_t attr = !enabled ? c.buttonDisabled : IsFocused() ? c.buttonFocused : isDefault() ? c.buttonDefault : c.buttonNormal;
  canvas.Fill({0, 0, face, 1}, ' ', attr);
  int x = (face - TildeLength(title_) + 1) / 2;
  canvas.TildeText(x, 0, title_, attr, enabled ? c.buttonShortcut : attr);
  if (!shadow) return;
  canvas.Put(face, 0, 0xDC, c.buttonShadow);
  canvas.Fill({1, 1, face, 1}, 0xDF, c.buttonShadow);
}

void PushButton::HandleEvent(Event& event) {
  bool press = false;
  if (event.type == EventType::kMouseDown) {
    Point p = ToLocal(event.where);
    press = p.y == 0 && p.x < width() - ((flags_ & button::kNoShadow) ? 0 : 1);
    if (!press) return;
  } else if (event.type == EventType::kKey) {
    press = (event.keyCode == key::kSpace && IsFocused()) || IsAltOf(event, title_) ||
            ((flags_ & button::kLetter) && IsLetterOf(event, title_));
  } else if (event.IsBroadcast(cmd::kDefaultButton)) {
    press = isDefault() && CommandEnabled(command_);
  }
  if (!press) return;
  event.Handled();
  Press();
}

// Labels.

Label::Label(Area bounds, std::string text, Widget* link) : Widget(bounds), text_(std::move(text)), link_(link) {
  SetOptions(opt::kPostProcess);
}

void Label::Draw(Canvas& canvas) {
  const WindowColors& c = Colors();
  bool on = link_ != nullptr && link_->IsFocused();
  uint8_t attr = on ? c.labelFocused : c.labelNormal;
  canvas.Fill({0, 0, width(), height()}, ' ', attr);
  canvas.TildeText(1, 0, text_, attr, c.labelShortcut);
}

void Label::HandleEvent(Event& event) {
  if (link_ == nullptr) return;
  if (event.type == EventType::kMouseDown || IsAltOf(event, text_)) {
    event.Handled();
    link_->Focus();
  }
}

// Static text.

std::vector<std::string> WrapText(const std::string& text, int width) {
  std::vector<std::string> lines;
  width = std::max(1, width);
  size_t start = 0;
  while (start <= text.size()) {
    size_t newline = text.find('\n', start);
    std::string para = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
    do {
      if (static_cast<int>(platform::Utf8Count(para)) <= width) {
        lines.push_back(para);
        break;
      }
      // Widths count characters: a name is never cut inside one.
      size_t limit = platform::Utf8Offset(para, width);
      size_t cut = para.rfind(' ', limit);
      if (cut == std::string::npos || cut == 0) cut = limit;
      lines.push_back(para.substr(0, cut));
      para.erase(0, cut);
      while (!para.empty() && para[0] == ' ') para.erase(0, 1);
    } while (!para.empty());
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return lines;
}

TextBlock::TextBlock(Area bounds, std::string text, bool centred)
    : Widget(bounds), text_(std::move(text)), centred_(centred) {}

void TextBlock::Draw(Canvas& canvas) {
  uint8_t attr = Colors().text;
  canvas.Fill({0, 0, width(), height()}, ' ', attr);
  std::vector<std::string> lines = WrapText(text_, width());
  for (int y = 0; y < height() && y < static_cast<int>(lines.size()); ++y) {
    int x = centred_ ? (width() - static_cast<int>(platform::Utf8Count(lines[y]))) / 2 : 0;
    canvas.Text(std::max(0, x), y, lines[y], attr);
  }
}

// Check boxes.

CheckList::CheckList(Area bounds, std::vector<std::string> items) : Widget(bounds), items_(std::move(items)) {
  SetOptions(opt::kSelectable | opt::kFirstClick | opt::kPostProcess);
  ShowCursor(true);
  SetCursor(2, 0);
}

void CheckList::Toggle(int item) {
  if (item < 0 || item >= static_cast<int>(items_.size())) return;
  value_ ^= static_cast<uint16_t>(1u << item);
}

void CheckList::Draw(Canvas& canvas) {
  const WindowColors& c = Colors();
  bool focused = IsFocused();
  for (int i = 0; i < height(); ++i) {
    bool here = i < static_cast<int>(items_.size());
    uint8_t attr = focused && i == current_ ? c.checkFocused : c.checkNormal;
    canvas.Fill({0, i, width(), 1}, ' ', attr);
    if (!here) continue;
    canvas.Text(1, i, Checked(i) ? "[X]" : "[ ]", attr);
    canvas.TildeText(5, i, items_[i], attr, c.checkShortcut);
  }
}

void CheckList::HandleEvent(Event& event) {
  int n = static_cast<int>(items_.size());
  if (event.type == EventType::kMouseDown) {
    int i = ToLocal(event.where).y;
    if (i < 0 || i >= n) return;
    current_ = i;
    Toggle(i);
  } else if (event.type == EventType::kKey) {
    int hit = -1;
    for (int i = 0; i < n; ++i)
      if (IsAltOf(event, items_[i])) hit = i;
    const bool arrow = event.keyCode == key::kUp || event.keyCode == key::kDown;
    if (hit >= 0) {
      Focus();
      current_ = hit;
      Toggle(hit);
    } else if (!IsFocused() || (event.keyCode != key::kSpace && !arrow)) {
      return;
    } else if (event.keyCode == key::kSpace) {
      Toggle(current_);
    } else {
      current_ = std::clamp(current_ + (event.keyCode == key::kUp ? -1 : 1), 0, std::max(0, n - 1));
    }
  } else {
    return;
  }
  SetCursor(2, current_);
  event.Handled();
}

}  // namespace tui

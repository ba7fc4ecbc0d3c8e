#include "tui/text_field.h"

#include <algorithm>

namespace tui {

namespace {
constexpr uint8_t kMoreLeft = 0x11, kMoreRight = 0x10;
}

TextField::TextField(Area bounds, int maxLength) : Widget(bounds), maxLength_(std::max(0, maxLength)) {
  SetOptions(opt::kSelectable | opt::kFirstClick);
  ShowCursor(true);
  SetCursor(1, 0);
}

void TextField::SetText(std::string text) {
  if (static_cast<int>(text.size()) > maxLength_) text.resize(maxLength_);
  text_ = std::move(text);
  pos_ = static_cast<int>(text_.size());
  selected_ = !text_.empty();
  first_ = 0;
  Scroll();
}

void TextField::Scroll() {
  int room = std::max(1, width() - 2);
  if (pos_ < first_) first_ = pos_;
  if (pos_ - first_ >= room) first_ = pos_ - room + 1;
  SetCursor(1 + pos_ - first_, 0);
}

void TextField::Draw(Canvas& canvas) {
  const WindowColors& c = Colors();
  bool focused = IsFocused();
  uint8_t attr = focused ? c.inputFocused : c.inputText;
  canvas.Fill({0, 0, width(), 1}, ' ', attr);
  int room = width() - 2;
  std::string shown = text_.substr(std::min<size_t>(first_, text_.size()), room);
  canvas.Text(1, 0, shown, focused && selected_ ? c.inputSelection : attr);
  if (first_ > 0) canvas.Put(0, 0, kMoreLeft, c.inputArrows);
  if (static_cast<int>(text_.size()) - first_ > room) canvas.Put(width() - 1, 0, kMoreRight, c.inputArrows);
}

void TextField::Insert(uint8_t ch) {
  if (overwrite_ && pos_ < static_cast<int>(text_.size())) {
    text_[pos_++] = static_cast<char>(ch);
  } else if (static_cast<int>(text_.size()) < maxLength_) {
    text_.insert(text_.begin() + pos_, static_cast<char>(ch));
    ++pos_;
  }
}

bool TextField::Edit(const Event& e) {
  const int len = static_cast<int>(text_.size());
  const uint8_t ch = e.character();
  const bool plain = (e.shift & (platform::kAlt | platform::kCtrl)) == 0;
  if (ch >= 0x20 && plain) {
    if (selected_) text_.clear(), pos_ = 0;
    Insert(ch);
  } else if (e.keyCode == key::kBackspace) {
    if (selected_) text_.clear(), pos_ = 0;
    else if (pos_ > 0) text_.erase(--pos_, 1);
  } else if (e.keyCode == key::kDel) {
    if (selected_) text_.clear(), pos_ = 0;
    else if (pos_ < len) text_.erase(pos_, 1);
  } else if (e.keyCode == key::kLeft) {
    pos_ = std::max(0, pos_ - 1);
  } else if (e.keyCode == key::kRight) {
    pos_ = std::min(len, pos_ + 1);
  } else if (e.keyCode == key::kHome) {
    pos_ = 0;
  } else if (e.keyCode == key::kEnd) {
    pos_ = len;
  } else if (e.keyCode == key::kIns) {
    overwrite_ = !overwrite_;
  } else {
    return false;
  }
  selected_ = false;
  return true;
}

void TextField::HandleEvent(Event& event) {
  if (event.type == EventType::kMouseDown) {
    int x = ToLocal(event.where).x;
    pos_ = std::clamp(first_ + x - 1, 0, static_cast<int>(text_.size()));
    selected_ = false;
    Scroll();
    event.Handled();
    return;
  }
  if (event.type != EventType::kKey || !IsFocused()) return;
  if (!Edit(event)) return;
  Scroll();
  event.Handled();
}

void TextField::OnFocusChanged(bool focused) {
  selected_ = focused && !text_.empty();
  if (focused) pos_ = static_cast<int>(text_.size());
  Scroll();
}

}  // namespace tui

#include "tui/text_field.h"

#include <algorithm>

#include "platform/utf8.h"

namespace tui {

namespace {
constexpr uint8_t kMoreLeft = 0x11, kMoreRight = 0x10;
}

TextField::TextField(Area bounds, int maxLength) : Widget(bounds), maxLength_(std::max(0, maxLength)) {
  SetOptions(opt::kSelectable | opt::kFirstClick);
  ShowCursor(true);
  SetCursor(1, 0);
}

void TextField::SetText(const std::string& text) {
  text_ = std::string(platform::Utf8Head(text, maxLength_));
  pos_ = static_cast<int>(text_.size());
  selected_ = !text_.empty();
  first_ = 0;
  Scroll();
}

int TextField::Column() const { return static_cast<int>(platform::Utf8Count(std::string_view(text_).substr(0, pos_))); }

void TextField::Scroll() {
  int room = std::max(1, width() - 2);
  int column = Column();
  if (column < first_) first_ = column;
  if (column - first_ >= room) first_ = column - room + 1;
  SetCursor(1 + column - first_, 0);
}

void TextField::Draw(Canvas& canvas) {
  const WindowColors& c = Colors();
  bool focused = IsFocused();
  uint8_t attr = focused ? c.inputFocused : c.inputText;
  canvas.Fill({0, 0, width(), 1}, ' ', attr);
  int room = width() - 2;
  std::string_view rest = std::string_view(text_).substr(platform::Utf8Offset(text_, first_));
  canvas.Text(1, 0, platform::Utf8Head(rest, std::max(0, room)), focused && selected_ ? c.inputSelection : attr);
  if (first_ > 0) canvas.Put(0, 0, kMoreLeft, c.inputArrows);
  if (static_cast<int>(platform::Utf8Count(rest)) > room) canvas.Put(width() - 1, 0, kMoreRight, c.inputArrows);
}

void TextField::Insert(char32_t ch) {
  const std::string bytes = platform::EncodeUtf8(ch);
  const size_t next = platform::NextUtf8Start(text_, pos_);
  if (overwrite_ && pos_ < static_cast<int>(text_.size())) {
    text_.replace(pos_, next - pos_, bytes);
  } else if (static_cast<int>(platform::Utf8Count(text_)) < maxLength_) {
    text_.insert(pos_, bytes);
  } else {
    return;
  }
  pos_ += static_cast<int>(bytes.size());
}

bool TextField::Edit(const Event& e) {
  const int len = static_cast<int>(text_.size());
  const char32_t ch = e.TypedChar();
  const bool plain = (e.shift & (platform::kAlt | platform::kCtrl)) == 0;
  const int before = static_cast<int>(platform::PreviousUtf8Start(text_, pos_));
  const int after = static_cast<int>(platform::NextUtf8Start(text_, pos_));
  if (ch != 0 && plain) {
    if (selected_) text_.clear(), pos_ = 0;
    Insert(ch);
  } else if (e.keyCode == key::kBackspace) {
    if (selected_) text_.clear(), pos_ = 0;
    else if (pos_ > 0) text_.erase(before, pos_ - before), pos_ = before;
  } else if (e.keyCode == key::kDel) {
    if (selected_) text_.clear(), pos_ = 0;
    else if (pos_ < len) text_.erase(pos_, after - pos_);
  } else if (e.keyCode == key::kLeft) {
    pos_ = before;
  } else if (e.keyCode == key::kRight) {
    pos_ = after;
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
    pos_ = static_cast<int>(platform::Utf8Offset(text_, std::max(0, first_ + x - 1)));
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

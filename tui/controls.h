// Dialog controls: push buttons, labels, static text and check boxes.
#pragma once

#include <string>
#include <vector>

#include "tui/widget.h"

namespace tui {

namespace button {
struct Tag;
using Flags = FlagSet<Tag, uint8_t>;
inline constexpr Flags kNormal{0x00};
inline constexpr Flags kDefault{0x01};    // Enter presses it
inline constexpr Flags kBroadcast{0x02};  // pressing broadcasts the command to the owner, source = the button
inline constexpr Flags kNoShadow{0x04};
inline constexpr Flags kLetter{0x08};  // its letter alone presses it too
}  // namespace button

// A push button with a shadow: the face is one row (width - 1 columns), the
// shadow takes the last column and the second row. Pressed by a click, by
// Space while focused, by Alt+its letter (with kLetter, by the letter
// alone too, in either case), or by Enter when it is the default. A button whose command is disabled is dimmed and refused.
class PushButton : public Widget {
 public:
  PushButton(Area bounds, std::string title, uint16_t command, button::Flags flags = button::kNormal);

  const std::string& title() const { return title_; }
  uint16_t command() const { return command_; }
  bool isDefault() const { return static_cast<bool>(flags_ & button::kDefault); }
  void Press();

  void Draw(Canvas& canvas) override;
  void HandleEvent(Event& event) override;

 private:
  std::string title_;
  uint16_t command_;
  button::Flags flags_;
};

// A label for a control: Alt+its letter, or a click, focuses the control.
class Label : public Widget {
 public:
  Label(Area bounds, std::string text, Widget* link);
  Widget* link() const { return link_; }

  void Draw(Canvas& canvas) override;
  void HandleEvent(Event& event) override;

 private:
  std::string text_;
  Widget* link_;
};

// Static text, broken into lines at '\n' and at word ends; centred lines
// when asked.
class TextBlock : public Widget {
 public:
  TextBlock(Area bounds, std::string text, bool centred = false);
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  void Draw(Canvas& canvas) override;

 private:
  std::string text_;
  bool centred_;
};

// Lines of text cut to a width at word ends (a word longer than the width
// is cut where it must be).
std::vector<std::string> WrapText(const std::string& text, int width);

// Check boxes, one per row: "[X] ~C~ase sensitive". Bit i of value() is
// item i. Space or a click toggles; Up/Down move; Alt+letter toggles.
class CheckList : public Widget {
 public:
  CheckList(Area bounds, std::vector<std::string> items);
  uint16_t value() const { return value_; }
  void SetValue(uint16_t value) { value_ = value; }
  bool Checked(int item) const { return (value_ >> item & 1) != 0; }
  int currentItem() const { return current_; }

  void Draw(Canvas& canvas) override;
  void HandleEvent(Event& event) override;

 private:
  void Toggle(int item);
  std::vector<std::string> items_;
  uint16_t value_ = 0;
  int current_ = 0;
};

}  // namespace tui

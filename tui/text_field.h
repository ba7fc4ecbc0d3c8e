// A one-line text input with a maximum length in characters. The text is
// UTF-8 (what is typed goes in as UTF-8, so a name matches the one on
// disk); the cursor and the edits move over whole characters. The whole
// text is selected when the field takes the focus, so typing replaces it;
// arrows, Home, End, Backspace, Del and Ins (overwrite) edit it. Pasted
// text arrives as typed characters.
#pragma once

#include <string>

#include "tui/widget.h"

namespace tui {

class TextField : public Widget {
 public:
  TextField(Area bounds, int maxLength);

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);  // cut to the maximum, all selected
  int maxLength() const { return maxLength_; }
  int cursorPosition() const { return pos_; }  // in bytes
  bool allSelected() const { return selected_; }

  void Draw(Canvas& canvas) override;
  void HandleEvent(Event& event) override;
  void OnFocusChanged(bool focused) override;

 private:
  bool Edit(const Event& event);
  void Insert(char32_t ch);
  void Scroll();
  int Column() const;  // of the cursor, in characters
  std::string text_;
  int maxLength_;
  int pos_ = 0;    // byte offset, always between characters
  int first_ = 0;  // first shown character
  bool selected_ = false;
  bool overwrite_ = false;
};

}  // namespace tui

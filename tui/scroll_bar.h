// A scroll bar: arrows at both ends, a page area and a thumb showing the
// value. User changes broadcast cmd::kScrollBarChanged to the owner.
#pragma once

#include "tui/widget.h"

namespace tui {

class ScrollBar : public Widget {
 public:
  // Vertical when the area is one column wide, horizontal otherwise.
  explicit ScrollBar(Area bounds);

  int value() const { return value_; }
  int minimum() const { return min_; }
  int maximum() const { return max_; }
  void SetValue(int value);  // clamps; no broadcast
  void SetRange(int minimum, int maximum);
  void SetSteps(int page, int arrow);
  void SetParams(int value, int minimum, int maximum, int page, int arrow);
  bool vertical() const { return width() == 1; }

  void Draw(Canvas& canvas) override;
  void HandleEvent(Event& event) override;

 private:
  int Length() const { return vertical() ? height() : width(); }
  int ThumbPosition() const;
  void ChangeBy(int delta);
  void ChangeTo(int value);
  int value_ = 0, min_ = 0, max_ = 0, page_ = 1, arrow_ = 1;
};

}  // namespace tui

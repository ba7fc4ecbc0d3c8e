#include "selector/selection.h"

#include "console/keys.h"

namespace selector {

namespace {

void ApplyKey(Selection& s, uint8_t code) {
  using namespace platform::scan;
  switch (code) {
    case kUp: s.selected -= 1; break;
    case kDown: s.selected += 1; break;
    case kLeft: s.selected -= 8; break;
    case kRight: s.selected += 8; break;
    case kPgUp: s.selected -= kSelectionRows; break;
    case kPgDn: s.selected += kSelectionRows; break;
    case kHome: s.selected = 1; break;
    case kEnd: s.selected = s.count; break;
    default: break;
  }
}

}  // namespace

bool MoveSelection(Selection& s, uint8_t code) {
  ApplyKey(s, code);
  const int top = s.top;
  if (s.selected <= 0) s.selected = 1;
  if (s.selected <= s.top) s.top = s.selected - 1;
  if (s.selected > s.count) s.selected = s.count;
  if (s.selected > s.top + kSelectionRows) s.top = s.selected - kSelectionRows;
  return s.top != top;
}

}  // namespace selector

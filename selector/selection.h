// Where the selector's highlight stands and which entries are scrolled off,
// and how the cursor and page keys move them.
#pragma once

#include <cstdint>

namespace selector {

// Rows 2-23 hold the selection; row 24 shows one more entry but never the
// selection, so moving onto it scrolls by one.
inline constexpr int kSelectionRows = 22;
inline constexpr int kListRows = 23;

struct Selection {
  int selected = 1;  // 1-based index of the highlighted entry
  int top = 0;       // entries scrolled off above row 2
  int count = 0;     // entries in the list
};

// Acts on one code read from the keyboard: a scan code of a cursor or page
// key, or the plain character with the same code. True when `top` changed,
// which asks for a full redraw.
bool MoveSelection(Selection& selection, uint8_t code);

}  // namespace selector

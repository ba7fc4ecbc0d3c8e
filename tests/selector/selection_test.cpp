#include <gtest/gtest.h>

#include <vector>

#include "console/keys.h"
#include "selector/selection.h"

namespace {

using selector::MoveSelection;
using selector::Selection;
namespace scan = platform::scan;

TEST(SelectorSelection, Moves) {
  struct Row {
    const char* what;
    Selection before;
    std::vector<uint8_t> codes;
    Selection after;
    bool scrolled;
  } rows[] = {
      {"End in 30 entries", {1, 0, 30}, {scan::kEnd}, {30, 8, 30}, true},
      {"upper-case O is End", {1, 0, 30}, {'O'}, {30, 8, 30}, true},
      {"upper-case G is Home", {30, 8, 30}, {'G'}, {1, 0, 30}, true},
      {"Home", {30, 8, 30}, {scan::kHome}, {1, 0, 30}, true},
      {"Down from row 23 scrolls by one", {22, 0, 40}, {scan::kDown}, {23, 1, 40}, true},
      {"Down within the rows", {5, 0, 40}, {'P'}, {6, 0, 40}, false},
      {"Up from row 2 scrolls back by one", {10, 9, 40}, {scan::kUp}, {9, 8, 40}, true},
      {"Up on the first entry stays", {1, 0, 40}, {'H'}, {1, 0, 40}, false},
      {"Down on the last entry stays", {5, 0, 5}, {scan::kDown}, {5, 0, 5}, false},
      {"Right from 20 of 25 clamps", {20, 0, 25}, {scan::kRight}, {25, 3, 25}, true},
      {"Right by 8", {2, 0, 25}, {'M'}, {10, 0, 25}, false},
      {"Left by 8", {10, 0, 25}, {'K'}, {2, 0, 25}, false},
      {"Left clamps to 1", {3, 0, 25}, {scan::kLeft}, {1, 0, 25}, false},
      {"PgUp from 5 selects 1", {5, 0, 25}, {scan::kPgUp}, {1, 0, 25}, false},
      {"PgDn by 22", {1, 0, 100}, {'Q'}, {23, 1, 100}, true},
      {"PgUp by 22", {60, 38, 100}, {'I'}, {38, 37, 100}, true},
      {"other codes change nothing", {4, 0, 10}, {0, 'x', 13}, {4, 0, 10}, false},
      {"empty list drops to 0", {1, 0, 0}, {scan::kDown}, {0, 0, 0}, false},
      {"empty list stays at 0", {0, 0, 0}, {scan::kEnd, scan::kHome, 0}, {0, 0, 0}, false},
  };
  for (const Row& r : rows) {
    Selection s = r.before;
    bool scrolled = false;
    for (uint8_t code : r.codes) scrolled |= MoveSelection(s, code);
    EXPECT_EQ(s.selected, r.after.selected) << r.what;
    EXPECT_EQ(s.top, r.after.top) << r.what;
    EXPECT_EQ(scrolled, r.scrolled) << r.what;
  }
}

}  // namespace

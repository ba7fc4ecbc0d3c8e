#include "tui/colors.h"

namespace tui {

namespace {
constexpr MenuColors kMenu{0x70, 0x78, 0x74, 0x20, 0x28, 0x24};
constexpr DesktopColors kDesktop{0x17, 0xB0};

// The controls look the same in every scheme; only the frame and the
// interior differ.
constexpr WindowColors Scheme(uint8_t passive, uint8_t active, uint8_t icon, uint8_t scroll, uint8_t text,
                              uint8_t selected) {
  return WindowColors{
      passive, active, icon, icon,          // frame
      scroll, scroll,                       // scroll bar
      text, selected,                       // interior
      0x70, 0x7F, 0x7E,                     // labels
      0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70,   // buttons
      0x30, 0x3F, 0x3E,                     // check boxes
      0x1F, 0x1F, 0x2F, 0x1A,               // input lines
      0x2A, 0x72,                           // history arrow
      0x30, 0x2F, 0x3E,                     // lists
      0x30,                                 // information line
  };
}

constexpr WindowColors kBlue = Scheme(0x17, 0x1F, 0x1A, 0x31, 0x1E, 0x71);
constexpr WindowColors kCyan = Scheme(0x37, 0x3F, 0x3A, 0x13, 0x3E, 0x1F);
constexpr WindowColors kGray = Scheme(0x70, 0x7F, 0x7A, 0x71, 0x70, 0x1F);
}  // namespace

const MenuColors& MenuColorTable() { return kMenu; }
const StatusColors& StatusColorTable() { return kMenu; }
const DesktopColors& DesktopColorTable() { return kDesktop; }
const WindowColors& WindowColorTable(enum Scheme scheme) {
  switch (scheme) {
    case Scheme::kCyan: return kCyan;
    case Scheme::kGray: return kGray;
    case Scheme::kBlue: break;
  }
  return kBlue;
}

}  // namespace tui

// The keys tests type most, as the terminal delivers them.
#pragma once

#include "console/keys.h"

namespace testing_support {

inline platform::InputEvent ExtendedKey(uint8_t scanCode) {
  return platform::InputEvent::Key(platform::MakeKeyCode(scanCode, 0));
}
inline const platform::InputEvent kUp = ExtendedKey(platform::scan::kUp);
inline const platform::InputEvent kDown = ExtendedKey(platform::scan::kDown);
inline const platform::InputEvent kF1 = ExtendedKey(platform::scan::kF1);
inline const platform::InputEvent kEnter =
    platform::InputEvent::Key(platform::MakeKeyCode(platform::scan::kEnter, 0x0D));
inline const platform::InputEvent kEsc = platform::InputEvent::Key(platform::MakeKeyCode(platform::scan::kEsc, 0x1B));

}  // namespace testing_support

#include "shell/last_key.h"

#include "console/console.h"

namespace shell {

uint8_t ReadLastKeyCode() {
  platform::WaitForKey();
  uint8_t code = 0;
  do {
    code = platform::ReadKeyCode();
  } while (platform::KeyWaiting());
  return code;
}

}  // namespace shell

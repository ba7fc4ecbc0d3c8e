#include "shell/confirm_exit.h"

#include "kit/screen_kit.h"
#include "console/console.h"
#include "platform/dos.h"
#include "shell/last_key.h"

namespace shell {

void ConfirmExit() {
  kit::OpenBox(kit::boxes::kExit, kit::palette::kNotice);
  kit::SetColors(kit::palette::kPlain);
  platform::WriteText("   ARE YOU SURE ? ");
  platform::NewLine();
  kit::SetColors(kit::palette::kBright);
  platform::WriteText(" ESC=NO    ENTER=YES");
  platform::NewLine();
  kit::ParkCursor();
  for (;;) {
    uint8_t code = ReadLastKeyCode();
    if (code == 0x1B) return;
    if (code == 0x0D) break;
  }
  platform::SetWindow(1, 1, 80, 25);
  kit::SetColors(kit::palette::kPlain);
  platform::ClearWindow();
  platform::WriteText("QUILLON 2.0");
  platform::NewLine();
  platform::ExitProgram(0);
}

}  // namespace shell

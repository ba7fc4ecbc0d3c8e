#include "shell/send_function.h"

#include "kit/screen_kit.h"
#include "shell/main_screen.h"

namespace shell {

namespace {
constexpr int kSendBackup = 7;  // marked "*": not available
}

void SendFunction() {
  int kind = kit::ChoiceMenu(2);
  DrawMainScreen();
  if (kind == 0 || kind == kSendBackup) return;
}

}  // namespace shell

#include "shell/receive_function.h"

#include "kit/screen_kit.h"
#include "link/link.h"

namespace shell {

void ReceiveFunction() {
  int item = kit::ChoiceMenu(3);
  if (item == 0) return;
  tilink::LinkReset();
  // Item 3, BACKUP, is marked "*" in the menu: nothing more happens.
}

}  // namespace shell

#pragma once

#include "tilink/link.h"

namespace shell {

// The OPTION menu until "Return" or Esc: change the current directory,
// change the port, choose the calculator, save the configuration.
void UtilFunction(tilink::Link& link);

// The three boxes behind its first three items.
void ChangeDirectoryBox();
void ChangePortBox(tilink::Link& link);
void ChangeCalculatorBox(tilink::Link& link);

}  // namespace shell

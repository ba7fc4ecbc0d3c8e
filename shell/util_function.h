#pragma once

#include "tilink/link.h"

namespace shell {

// The OPTION menu until "Return" or Esc: change the current directory,
// change the port, save the configuration.
void UtilFunction(tilink::Link& link);

// The two boxes behind its first two items.
void ChangeDirectoryBox();
void ChangePortBox(tilink::Link& link);

}  // namespace shell

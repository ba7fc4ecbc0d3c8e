#pragma once

namespace shell {

// The OPTION menu until "Return" or Esc: change the current directory,
// change the port, save the configuration.
void UtilFunction();

// The two boxes behind its first two items.
void ChangeDirectoryBox();
void ChangePortBox();

}  // namespace shell

// Deleting a listed entry by direct file-system calls: no command
// interpreter sees the name, and removing a directory never follows a
// symbolic link out of it.
#pragma once

#include <string>

namespace selector {

// Removes the file, symbolic link or directory (with everything beneath it)
// of that name in the current directory. 0, or the errno of the first
// failure; what could be removed before it is gone.
int RemoveEntry(const std::string& name);

}  // namespace selector

// What stands at a name that a file is about to be written to, looked at
// before any work, so that a name that cannot take a file is found before
// a transfer, not after it.
#pragma once

#include <string>

namespace platform {

enum class OutputNameUse {
  kFree,     // nothing there (or nothing the program may look at)
  kFile,     // a file, or a link, that a safe write would replace
  kNotFile,  // a directory, a FIFO, a device or a socket: no file can go there
};

struct OutputName {
  OutputNameUse use = OutputNameUse::kFree;
  std::string what;  // for kNotFile: "a directory", "a FIFO", "a device", "a socket"
};

// Looks at the name itself, not through a link (a safe write replaces a
// link with the new file).
OutputName LookAtOutputName(const std::string& name);

}  // namespace platform

// How the platform says that a system call failed: as a value that carries
// the call, the path it was made on and errno, handed up to a caller that
// can tell the user. Never as 0 bytes read, "both lines low" or an ignored
// result.
#pragma once

#include <string>

namespace platform {

// [[nodiscard]]: a failure handed back must be looked at.
struct [[nodiscard]] SystemError {
  int error = 0;      // errno; 0 means the call succeeded
  std::string call;   // "read", "TIOCMGET", "tcsetattr", ...
  std::string path;   // the file or device it was made on

  explicit operator bool() const { return error != 0; }
  // "path: call: reason", for logs and tests.
  std::string Describe() const;
};

// The failure of `call` on `path`, taking errno as it is now.
SystemError LastError(std::string call, std::string path);

}  // namespace platform

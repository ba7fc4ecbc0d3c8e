// How a variable announced by the calculator is named on the PC: its folder,
// its name and the file it is stored in.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "ti92/models.h"

namespace transfer {

struct ReceivedName {
  std::string folder;    // text before the last backslash, or "main"
  std::string name;      // text after it, as received
  std::string fileName;  // name in UTF-8 + ".92" + type letter, safe to create here
  ti92::Model model = ti92::Model::kTi92;  // that sent it: the extension and signature
};

// The full name comes from the calculator, so the file name is made safe:
// it stays in the current directory and is one the file system accepts.
// The extension is that of the model's files: ".92P", ".89P".
ReceivedName MakeVariableFileName(std::string_view fullName, uint8_t type,
                                  ti92::Model model = ti92::Model::kTi92);

// The files one receive has written, so that a later variable of the same
// receive never replaces an earlier one (a file left by an earlier run is
// replaced as ever).
class ReceiveFileNames {
 public:
  // The name to store the variable under, now counted as written: its own
  // file name; if this receive wrote that already, "folder.name" with the
  // same extension; then "folder.name~2", "~3" and so on.
  std::string Claim(const ReceivedName& names);

 private:
  std::set<std::string> written_;
};

// A name usable as one file in the current directory: '/' and control
// characters become '_', an empty name, "." or ".." becomes "_", and the
// name is cut, between UTF-8 characters, so that `suffixLength` more bytes
// still fit the file system.
std::string SafeFileBaseName(std::string_view name, size_t suffixLength);

// True when the name holds '/' or a control character.
bool HoldsUnsafeCharacter(std::string_view name);

// The part of a full name after its last backslash.
std::string_view NameAfterFolder(std::string_view fullName);

}  // namespace transfer

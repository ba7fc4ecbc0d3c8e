// What the calculator accepts as the name of a variable the PC sends it.
#pragma once

#include <string>
#include <string_view>

#include "ti92/models.h"

namespace text {

// Why `name` (UTF-8) is no TI-92 variable name (a short text that fits the
// name box's last row), or nullptr when it is one: 1 to 8 characters, a
// letter first, then letters, digits or "_". The TI-92's letters are those
// of ASCII, its Greek letters but pi (a constant there) and its accented
// Latin letters. Lower case is kept as typed. The newer models also take
// "folder\name", each part such a name (so at most 17 characters); the
// TI-92's text send goes to its current folder.
const char* VariableNameFault(std::string_view name, ti92::Model model = ti92::Model::kTi92);
// The same for a name that may hold its folder on every model (a variable
// asked for by name): "name" or "folder\name".
const char* FullNameFault(std::string_view name);

// The name a file suggests for its variable: the part of its name before
// the first ".", without the characters a name cannot hold (and anything
// before its first letter), cut to 8 characters. "" when nothing is left.
std::string VariableNameOfFile(std::string_view fileName);

}  // namespace text

// Receives the variables the calculator sends into one grouped file that
// records their packets, for playing back later.
#pragma once

#include <optional>
#include <string>

#include "tilink/link.h"

namespace transfer {

void ReceiveToGroupedFile(tilink::Link& link);

// The "Groupe name" box, filled in with the current directory's name: the
// first 8 characters of the answer, asked again (with a beep) while they
// hold a character no file name may; "" when the user emptied the line and
// pressed Enter, nothing when Esc left the box.
std::optional<std::string> AskGroupName();

// The current directory's name made a group name: at most 8 characters
// that a file name may hold, "" at the root.
std::string DirectoryGroupName();

}  // namespace transfer

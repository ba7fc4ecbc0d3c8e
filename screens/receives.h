// The Recv menu's two receives as the full screen runs them: the box, the
// list of names and the final line, around the receives of transfer/.
#pragma once

#include <optional>
#include <string>

#include "tilink/link.h"

namespace screens {

// One TI-92 variable file each, into the current directory.
void ReceiveToIndividualFiles(tilink::Link& link);

// Asks for the group's name, then receives into NAME.92_.
void ReceiveToGroupedFile(tilink::Link& link);

// The "Groupe name" box, filled in with the current directory's name: the
// first 8 characters of the answer, asked again (with a beep) while they
// hold a character no file name may; "" when the user emptied the line and
// pressed Enter, nothing when Esc left the box.
std::optional<std::string> AskGroupName();

}  // namespace screens

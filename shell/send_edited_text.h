// The editor's "Send to TI-92…": the text of its front window, unsaved, sent
// as the text send sends a file, with the status row of a send.
#pragma once

#include <string>

#include "tilink/link.h"

namespace shell {

// Sends `text` as a text file named `fileName` would be sent; a final line
// stays until a key, which is taken, so the editor comes back to it unseen.
void SendEditedText(tilink::Link& link, const std::string& fileName, const std::string& text);

}  // namespace shell

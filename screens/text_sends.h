// Send items 1 and 6 on the full screen: a PC text file, or an HP-48 text
// file after its character translation, sent as a TEXT variable under a
// name the user types; and the editor's unsaved text the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_file.h"
#include "ti92/models.h"
#include "tilink/link.h"

namespace screens {

// Both take the open file, read it from its start and leave it open at its
// end for the caller to close.
void SendTextFile(tilink::Link& link, platform::ByteFile& file);
void SendHp48TextFile(tilink::Link& link, platform::ByteFile& file);
// A PC text held in memory (an editor's, unsaved), sent as SendTextFile
// sends a file of the name `fileName` that holds these bytes.
void SendTextBytes(tilink::Link& link, std::string_view fileName, std::vector<uint8_t> bytes);

// The blue "Var name" box, filled in with the name `fileName` suggests, and
// the name (UTF-8) given in it, asked again until it is one `model`
// accepts; nothing when the user left the box with Esc.
std::optional<std::string> AskVariableName(std::string_view fileName, ti92::Model model = ti92::Model::kTi92);

}  // namespace screens

// Send items 1 and 6: a PC text file, or an HP-48 text file after its
// character translation, sent as a TEXT variable under a name the user types.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_file.h"
#include "tilink/link.h"

namespace text {

// Both take the open file, read it from its start and leave it open at its
// end for the caller to close.
void SendTextFile(tilink::Link& link, platform::ByteFile& file);
void SendHp48TextFile(tilink::Link& link, platform::ByteFile& file);
// A PC text held in memory (an editor's, unsaved), sent as SendTextFile
// sends a file of the name `fileName` that holds these bytes.
void SendTextBytes(tilink::Link& link, std::string_view fileName, std::vector<uint8_t> bytes);

// The blue "Var name" box, filled in with the name `fileName` suggests, and
// the name (UTF-8) given in it, asked again until it is one the calculator
// accepts; nothing when the user left the box with Esc.
std::optional<std::string> AskVariableName(std::string_view fileName);

// What a text send (`done` "sent") or a conversion ("written") adds to its
// last line when characters of a UTF-8 file have no TI-92 form:
// "3 characters have no TI-92 form; sent as ?".
std::string MissingCharactersLine(size_t missing, std::string_view done);

}  // namespace text

// Send items 1 and 6: a PC text file, or an HP-48 text file after its
// character translation, sent as a TEXT variable under a name the user types.
#pragma once

#include "platform/byte_file.h"

namespace text {

// Both take the open file, read it from its start and leave it open at its
// end for the caller to close.
void SendTextFile(platform::ByteFile& file);
void SendHp48TextFile(platform::ByteFile& file);

}  // namespace text

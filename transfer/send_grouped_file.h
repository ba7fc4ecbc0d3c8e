// Plays back a grouped file: the packets an earlier receive recorded.
#pragma once

#include "platform/byte_file.h"

namespace transfer {

void SendGroupedFile(platform::ByteFile& file);

}  // namespace transfer

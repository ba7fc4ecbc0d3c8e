// Sends the variable held in an '@' variable file.
#pragma once

#include "platform/byte_file.h"

namespace transfer {

void SendAtVariableFile(platform::ByteFile& file);

}  // namespace transfer

// Sends every variable of a TI-92 group file to the calculator.
#pragma once

#include "platform/byte_file.h"

namespace transfer {

void SendGroupFile(platform::ByteFile& file);

}  // namespace transfer

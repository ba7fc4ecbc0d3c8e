// Sends one TI-92 variable file (one variable) to the calculator.
#pragma once

#include "platform/byte_file.h"

namespace transfer {

void SendVariableFile(platform::ByteFile& file);

}  // namespace transfer

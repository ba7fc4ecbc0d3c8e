// The commands that move variables the way the calculator's user does:
// receive what the calculator sends, and send files to it.
#pragma once

#include "cli/command.h"

namespace cli {

Command SendCommand();
Command ReceiveCommand();

}  // namespace cli

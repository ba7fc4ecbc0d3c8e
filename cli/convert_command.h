// convert: the Convert menu's five conversions, the kind of the input
// choosing which. Nothing already there is replaced without --force.
#pragma once

#include "cli/command.h"

namespace cli {

Command ConvertCommand();

}  // namespace cli

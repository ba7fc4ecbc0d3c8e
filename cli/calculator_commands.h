// The commands that ask the calculator for something with nobody at its
// keys: whether it answers, its variables, one variable, its screen, its
// memory.
#pragma once

#include "cli/command.h"

namespace cli {

Command ReadyCommand();
Command ListCommand();
Command GetCommand();
Command ScreenCommand();
Command BackupCommand();

}  // namespace cli

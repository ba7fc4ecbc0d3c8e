#pragma once

namespace shell {

// "ARE YOU SURE ?": Esc goes back, Enter ends the program with exit code 0.
void ConfirmExit();

}  // namespace shell

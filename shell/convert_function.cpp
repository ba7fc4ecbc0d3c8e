#include "shell/convert_function.h"

#include "kit/screen_kit.h"

namespace shell {

void ConvertFunction() { kit::ChoiceMenu(4); }

}  // namespace shell

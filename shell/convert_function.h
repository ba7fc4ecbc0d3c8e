#pragma once

namespace shell {

// The CONVERT menu, whose only item is "Return".
void ConvertFunction();

}  // namespace shell

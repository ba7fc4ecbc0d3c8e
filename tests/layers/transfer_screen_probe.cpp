// Not part of the program: a transfer file that reaches for the screen kit.
// It must not compile, as the transfers tell a report and draw nothing.
#include "kit/status_row.h"

namespace transfer {

void DrawOnTheStatusRow() { kit::ShowStatus("a transfer drawing"); }

}  // namespace transfer

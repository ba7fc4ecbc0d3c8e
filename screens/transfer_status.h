// Keys on the calculator functions' status row (the row itself is
// kit/status_row.h).
#pragma once

#include <cstdint>
#include <string>

#include "ti92/models.h"

namespace screens {

// A function stopped by a key: that key is dropped (it did its work) and
// the final line stays until the next one, which then acts.
void ReportStopped(const std::string& text);

// False, after a box naming what stands there until a key, when no file can
// be written at `name` (a directory, a FIFO, a device): looked at before a
// transfer starts, so that nothing is received in vain.
bool OutputNameTakesAFile(const std::string& name);

// " from the TI-89", for a final line that says what came from a newer
// model; nothing for the TI-92, whose lines stay as they always were.
std::string FromTheModel(ti92::Model model);
// " to the TI-89", for a send's final line, the same way.
std::string ToTheModel(ti92::Model model);

}  // namespace screens

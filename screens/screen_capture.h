// The calculator's screen into the next free SCREENnn.png, with a preview.
#pragma once

#include "tilink/link.h"

namespace screens {

void CaptureScreenToPng(tilink::Link& link);

}  // namespace screens

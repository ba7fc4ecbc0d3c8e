// The calculator's variables, read over the cable and shown in the file
// selector's style; marked ones are fetched into variable files.
#pragma once

#include "tilink/link.h"

namespace selector {

void BrowseCalculatorVariables(tilink::Link& link);

}  // namespace selector

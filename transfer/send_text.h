// The text send on the link: a text already converted (text/text_image.h)
// goes to the calculator as one TEXT variable under a name already checked,
// and what happens is told to the report. The full screen draws it
// (screens/text_sends.h), the command line says it in lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tilink/link.h"
#include "transfer/transfer_report.h"

namespace transfer {

struct TextVariable {
  std::string name;           // the calculator's bytes; at most text::kMaxNameLength
  std::vector<uint8_t> text;  // the variable's text; at most text::kMaxTextLength
  size_t missing = 0;         // characters of the file sent as "?"
};

// RDY first (a busy calculator then gets the keys that bring it home),
// then VAR, the data and EOT, with the ids of the link's model. The report
// hears: Waiting; Started once the calculator is ready; Progress from 0
// once it has answered the VAR (then every KB); Sent or Refused; a Warning
// naming the missing characters; Ended. A stop during the readiness check
// ends it there; one during the VAR packet ends it at once; anywhere else
// the remaining steps run through.
void SendTextVariable(tilink::Link& link, const TextVariable& variable, TransferReport& report);

}  // namespace transfer

// Texts on the command line: the TEXT variable's name a text goes under
// (convert and send), and `send` of a PC text (.txt) or an HP-48 text (.48).
#pragma once

#include <string>

#include "cli/command.h"
#include "platform/byte_file.h"
#include "ti92/models.h"
#include "tilink/link.h"
#include "transfer/transfer_report.h"

namespace cli {

// Whether `send` takes the file as a text: .txt or .48, any case.
bool IsTextFile(const std::string& name);

// The variable's name for the text `input`: --name, or the file's name
// without its directory and extension, as the calculator's bytes; or, for
// a name `model` does not take, why (and nothing is sent or written).
struct TextName {
  std::string bytes;
  std::string fault;
};
TextName TextVariableName(const Run& run, const std::string& input, ti92::Model model);

// Reads the open text, converts it and sends it as the full screen's text
// send does, to the model the link talks to, telling `report` (a text too
// long for a TEXT variable is told as damaged). A name the model does not
// take is said as an error and is a usage fault; otherwise kDone, the
// report holding how the send went.
ExitStatus SendTextFile(Run& run, tilink::Link& link, platform::ByteFile& file, transfer::TransferReport& report);

}  // namespace cli

#include "transfer/send_variable_file.h"

#include <algorithm>

#include "kit/screen_kit.h"
#include "tilink/link.h"
#include "transfer/send_frame.h"
#include "transfer/variable_file.h"
#include "transfer/variable_send.h"

namespace transfer {

void SendVariableFile(tilink::Link& link, platform::ByteFile& file) {
  const std::optional<size_t> variables = VariablesToSend(file, CheckVariableFile, kVariableFileLimit);
  if (!variables) return;
  SendReport report(link, *variables);
  kit::SetColors(kit::palette::kDialog);  // the warnings show over the file selector's screen
  std::vector<std::string> warnings;
  FileSource source(file);
  const VariableFileHeader header = ReadVariableFileHeader(source, KeepingWarnings(warnings));
  const std::string fullName = header.folder + "\\" + header.name;
  const uint16_t size = header.variableSize;
  report.Waiting();
  if (const auto refusal = AnnounceVariable(link, header.folder, header.name, header.type, size)) {
    report.Refused(fullName, *refusal);
    if (*refusal != kReasonStopped) EndTransfer(link);
  } else {
    // Everything after the header goes out as it is, to the end of the file.
    uint32_t done = 0;
    do {
      link.PutByte(file.ReadByte());
      report.Moving(fullName, std::min<uint32_t>(++done, size), size);
    } while (!file.AtEnd());
    DiscardHeader(link);  // the acknowledgement of the data: the variable is there
    report.Sent(fullName, size);
    EndTransfer(link);
  }
  EndSend(link, report, file.name(), warnings);
}

}  // namespace transfer

#include "transfer/send_variable_file.h"

#include <algorithm>

#include "tilink/link.h"
#include "transfer/send_frame.h"
#include "transfer/variable_file.h"
#include "transfer/variable_file_retarget.h"
#include "transfer/variable_send.h"

namespace transfer {

void SendVariableFile(tilink::Link& link, platform::ByteFile& file, TransferReport& to) {
  if (!VariablesToSend(file, CheckVariableFile, kVariableFileLimit, to)) return;
  const SendEvents report(link, to);
  FileSource source(file);
  const VariableFileHeader header = ReadVariableFileHeader(source, ReportingWarnings(to));
  WarnOfMissingTypes(link.calculator, header, ReportingWarnings(to));
  const std::string fullName = header.folder + "\\" + header.name;
  const uint16_t size = header.variableSize;
  report.Waiting();
  report.Starting(fullName, size);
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
  report.End();
}

}  // namespace transfer

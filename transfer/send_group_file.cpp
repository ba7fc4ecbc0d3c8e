#include "transfer/send_group_file.h"

#include <string>

#include "tilink/link.h"
#include "transfer/group_file.h"
#include "transfer/send_frame.h"
#include "transfer/variable_file_retarget.h"
#include "transfer/variable_send.h"

namespace transfer {

namespace {

// One variable as a transfer of its own; false when the calculator's user
// stopped the whole send.
bool SendEntry(tilink::Link& link, platform::ByteFile& file, const std::string& folder, const GroupEntry& entry,
               const SendEvents& report) {
  const std::string fullName = folder + "\\" + entry.name;
  const auto size = static_cast<uint16_t>(entry.blockLength - 6);
  report.Starting(fullName, size);
  if (const auto refusal = AnnounceVariable(link, folder, entry.name, entry.type, size)) {
    report.Refused(fullName, *refusal);
    // The refused variable's block is passed over, so the next one is read.
    for (uint32_t i = 0; i < entry.blockLength; ++i) file.ReadByte();
    if (*refusal == kReasonStopped) return false;
    EndTransfer(link);
    return true;
  }
  for (uint32_t i = 0; i < entry.blockLength; ++i) {
    link.PutByte(file.ReadByte());
    report.Moving(fullName, std::min<uint32_t>(i + 1, size), size);
  }
  DiscardHeader(link);  // the acknowledgement of the data: the variable is there
  report.Sent(fullName, size);
  EndTransfer(link);
  return true;
}

}  // namespace

void SendGroupFile(tilink::Link& link, platform::ByteFile& file, TransferReport& to) {
  if (!VariablesToSend(file, CheckGroupFile, kGroupFileLimit, to)) return;
  const SendEvents report(link, to);
  FileSource source(file);
  GroupTable table = ReadGroupFileHeader(source, ReportingWarnings(to));
  WarnOfMissingTypes(link.calculator, table, ReportingWarnings(to));
  report.Waiting();
  std::string folder;  // variables before the first folder entry have none
  size_t k = 0;
  for (size_t sent = 0; sent < table.variableCount; ++sent) {
    // Every folder entry is passed over, the last one naming the folder, so
    // that exactly the table's variables go out.
    while (table.entries[k].isFolder()) folder = table.entries[k++].name;
    if (!SendEntry(link, file, folder, table.entries[k++], report)) break;
  }
  report.End();
}

}  // namespace transfer

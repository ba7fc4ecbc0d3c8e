/*
 * Runs three jobs over the link: all the calculator's variables into one group file, such a group
 * file sent back, and a Flash application sent from its file. Each job goes through its checks in
 * order and returns at the first that fails, so nothing is transferred before the name, size or
 * file has passed. RequestStatus words the counts of the backup and the Flash send for the status
 * row, while the restore goes on to SendGroupFile, which brings its own screen.
 */
#include "screens/family_transfers.h"

#include <cctype>
#include <optional>
#include <vector>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "ti92/flash_file.h"
#include "ti92/models.h"
#include "transfer/family_requests.h"
#include "transfer/file_check.h"
#include "transfer/group_members.h"
#include "screens/receive_screen.h"
#include "screens/sends.h"
#include "screens/request_status.h"
#include "transfer/receive_common.h"
#include "screens/transfer_status.h"

namespace screens {

namespace {

std::string The(const tilink::Link& link) { return ti92::TheModel(link.calculator); }

}  // namespace

void ReceiveBackupAsGroup(tilink::Link& link, const std::string& name) {
  const std::string fileName = name + ti92::GroupExtension(link.calculator);
  if (!OutputNameTakesAFile(fileName)) return;
  DrawReceivingWindow();
  std::vector<transfer::GroupMember> members;
  // The last count is taken as variables here and the total is left out, so the row tells how much
  // has come but not how much is left.
  RequestStatus status("Reading the variables of " + The(link) + " – any key stops",
                       [](std::string_view, uint64_t done, uint64_t, uint64_t variables) {
                         kit::ShowStatus("Receiving the backup: " + std::to_string(variables) +
                                         (variables == 1 ? " variable, " : " variables, ") + kit::GroupDigits(done) +
                                         " bytes");
                       });
  // The members are gathered in memory and the file is created only further down, so a return here
  // or at the group's size check leaves no half-written backup.
  if (!transfer::ReceiveAllVariables(link, members, status)) {
    ReportStopped("Backup stopped: nothing was written");
    return;
  }
  const std::optional<std::vector<uint8_t>> group = transfer::BuildGroupFile(members, link.calculator);
  if (!group) {
    kit::ShowFinal("The variables of " + The(link) + " are too big for one group file: nothing was written");
    return;
  }
  platform::ByteFile file;
  file.Create(fileName);
  file.Write(*group);
  file.Close();
  // One line of the row even for the longest name and a full group.
  kit::ShowFinal(transfer::GroupBackupLine(link.calculator, members.size(), fileName));
}

bool IsGroupBackup(const std::string& fileName) {
  const std::optional<ti92::Model> model = ti92::ModelOfFileName(fileName);
  // The model is tested first because it is dereferenced next. The dot must stand four from the
  // end: "backup.89g" has 10 characters with the dot at index 6, and 6 + 4 = 10. The cast keeps a
  // byte above 127 from reaching toupper as a negative number.
  return model && *model != ti92::Model::kTi92 && fileName.size() == fileName.rfind('.') + 4 &&
         std::toupper(static_cast<unsigned char>(fileName.back())) == 'G';
}

void RestoreGroupBackup(tilink::Link& link, platform::ByteFile& file) {
  const std::string name = file.name();
  const std::string tooBig = transfer::SizeFault(name, file.Size(), transfer::kGroupFileLimit);
  if (!tooBig.empty()) return kit::Tell(tooBig);
  // Plainly: no memory image comes back, the group's variables are sent.
  if (!kit::AskYes("Restore " + name + "? Its variables will be sent to " + The(link) +
                   ", replacing those of the same names. (Y/N)"))
    return;
  SendGroupFile(link, file);
}

void SendFlashFile(tilink::Link& link, platform::ByteFile& file) {
  const std::string name = file.name();
  // The size is checked before ReadWholeFile takes the whole file into memory. SizeFault answers
  // with the text to show, and an empty text means that the file may go on.
  const std::string tooBig = transfer::SizeFault(name, file.Size(), transfer::kFlashFileLimit);
  if (!tooBig.empty()) return kit::ShowFinal(tooBig);
  const ti92::FlashParse parsed = ti92::ParseFlashFile(transfer::ReadWholeFile(file));
  if (!parsed.file) return kit::ShowFinal(name + " is not a Flash application: " + parsed.fault);
  // This comes before the questions about the model, so an operating system file gets this answer
  // whichever calculator is linked.
  if (parsed.file->dataType == ti92::kOsType)
    return kit::ShowFinal(name + " is an operating system: Quillon does not send operating systems");
  if (!ti92::FactsOf(link.calculator).flashApps)
    return kit::ShowFinal(std::string("The ") + ti92::FactsOf(link.calculator).name + " takes no Flash applications");
  if (const std::string fault = ti92::DeviceTypeFault(*parsed.file, link.calculator); !fault.empty())
    return kit::ShowFinal(name + " is " + fault);
  const auto total = static_cast<uint32_t>(parsed.file->data.size());
  // The row waits as it stands until the first block is in.
  RequestStatus status("", [](std::string_view shown, uint64_t done, uint64_t all, uint64_t) {
    kit::ShowProgress("Sending", shown, static_cast<uint32_t>(done), static_cast<uint32_t>(all));
  });
  if (!transfer::SendFlashApp(link, *parsed.file, status)) {
    ReportStopped("Flash send stopped: " + The(link) + " may not hold " + parsed.file->name);
    return;
  }
  kit::ShowFinal("Sent " + parsed.file->name + " (" + kit::GroupDigits(total) + " bytes) to " + The(link));
}

}  // namespace screens

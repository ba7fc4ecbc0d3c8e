#include "shell/send_function.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "kit/screen_kit.h"
#include "kit/send_kind.h"
#include "kit/status_row.h"
#include "tilink/link.h"
#include "platform/byte_file.h"
#include "ti92/models.h"
#include "selector/select_file.h"
#include "shell/main_screen.h"
#include "shell/marked_sends.h"
#include "screens/text_sends.h"
#include "screens/backup_screens.h"
#include "screens/sends.h"
#include "transfer/family_requests.h"
#include "screens/family_transfers.h"

namespace shell {

namespace {

using SendProcedure = void (*)(tilink::Link&, platform::ByteFile&);

SendProcedure SendProcedureOf(kit::SendKind kind) {
  using kit::SendKind;
  switch (kind) {
    case SendKind::kText: return screens::SendTextFile;
    case SendKind::kGroup: return screens::SendGroupFile;
    case SendKind::kVariable: return screens::SendVariableFile;
    case SendKind::kAtVariable: return screens::SendAtVariableFile;
    case SendKind::kGrouped: return screens::SendGroupedFile;
    case SendKind::kHp48Text: return screens::SendHp48TextFile;
    case SendKind::kBackup: return screens::SendBackupFile;
    case SendKind::kTextVariables: return nullptr;
  }
  return nullptr;
}

// A Flash application or operating system (".89K", ".9XU", ...): no
// variable file, whichever kind listed it.
bool IsFlashFile(const std::string& name) {
  if (!ti92::ModelOfFileName(name) || ti92::ModelOfFileName(name) == ti92::Model::kTi92) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name.back())));
  return letter == 'K' || letter == 'U';
}

// Opens the file and sends it; false when it cannot be opened (a beep).
bool SendFile(tilink::Link& link, SendProcedure send, const std::string& name) {
  platform::ByteFile file;
  // The file is only read, so it need not be writable; one that cannot be
  // opened at all sends the user back to the selector.
  if (file.TryOpenForReading(name)) {
    kit::ErrorBeep();
    return false;
  }
  // An earlier file's abort must not silently stop this one.
  link.ClearStop();
  if (!transfer::ChooseModel(link)) return true;  // a key stopped the probe
  if (IsFlashFile(name)) send = screens::SendFlashFile;
  send(link, file);
  file.Close();
  return true;
}

// The marked files one after the other, each as it would go alone, then
// one final line for them all. A key that stops one stops the rest.
void SendMarked(tilink::Link& link, SendProcedure send, const std::vector<std::string>& names) {
  std::vector<FileOutcome> outcomes;
  for (const std::string& name : names) {
    if (!outcomes.empty()) link.Reset();
    kit::ClearFinal();
    const bool opened = SendFile(link, send, name);
    outcomes.push_back({name, opened ? kit::StandingFinal() : ""});
    if (opened && link.stopped()) {
      kit::ShowFinal(MarkedStoppedLine(outcomes, names.size()));
      return;
    }
  }
  kit::ShowFinal(MarkedSendLine(outcomes));
}

}  // namespace

void SendFiles(tilink::Link& link, int choice) {
  const std::optional<kit::SendKind> kind = kit::SendKindOfChoice(choice);
  if (!kind) return;
  const SendProcedure send = SendProcedureOf(*kind);
  if (!send) return;
  selector::SelectorPlace place;
  for (;;) {
    link.Reset();
    // A backup is restored alone: the selector marks nothing there.
    const std::vector<std::string> names = *kind == kit::SendKind::kBackup
                                               ? std::vector<std::string>{selector::SelectFile(*kind)}
                                               : selector::SelectFiles(*kind, place);
    if (names.empty() || names.front().empty()) return;
    if (names.size() == 1) {
      SendFile(link, send, names.front());
    } else {
      SendMarked(link, send, names);
    }
  }
}

void SendFunction(tilink::Link& link) {
  int kind = kit::ChoiceMenu(kit::MenuId::kSend);
  DrawMainScreen();
  if (kind == 0) return;
  SendFiles(link, kind);
}

}  // namespace shell

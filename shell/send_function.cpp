#include "shell/send_function.h"

#include <optional>
#include <string>

#include "kit/screen_kit.h"
#include "kit/send_kind.h"
#include "tilink/link.h"
#include "platform/byte_file.h"
#include "selector/select_file.h"
#include "shell/main_screen.h"
#include "text/send_text_file.h"
#include "transfer/backup_transfers.h"
#include "transfer/send_at_variable_file.h"
#include "transfer/send_group_file.h"
#include "transfer/send_grouped_file.h"
#include "transfer/send_variable_file.h"

namespace shell {

namespace {

using SendProcedure = void (*)(platform::ByteFile&);

SendProcedure SendProcedureOf(kit::SendKind kind) {
  using kit::SendKind;
  switch (kind) {
    case SendKind::kText: return text::SendTextFile;
    case SendKind::kGroup: return transfer::SendGroupFile;
    case SendKind::kVariable: return transfer::SendVariableFile;
    case SendKind::kAtVariable: return transfer::SendAtVariableFile;
    case SendKind::kGrouped: return transfer::SendGroupedFile;
    case SendKind::kHp48Text: return text::SendHp48TextFile;
    case SendKind::kBackup: return transfer::SendBackupFile;
    case SendKind::kTextVariables: return nullptr;
  }
  return nullptr;
}

}  // namespace

void SendFiles(int choice) {
  const std::optional<kit::SendKind> kind = kit::SendKindOfChoice(choice);
  if (!kind) return;
  const SendProcedure send = SendProcedureOf(*kind);
  if (!send) return;
  for (;;) {
    tilink::LinkReset();
    const std::string name = selector::SelectFile(*kind);
    if (name.empty()) return;
    platform::ByteFile file;
    // The file is only read, so it need not be writable; one that cannot be
    // opened at all sends the user back to the selector.
    if (file.TryOpenForReading(name)) {
      kit::ErrorBeep();
      continue;
    }
    // An earlier file's abort must not silently stop this one.
    tilink::AbortRequested = false;
    send(file);
    file.Close();
  }
}

void SendFunction() {
  int kind = kit::ChoiceMenu(2);
  DrawMainScreen();
  if (kind == 0) return;
  SendFiles(kind);
}

}  // namespace shell

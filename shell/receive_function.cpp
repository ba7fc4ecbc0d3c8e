#include "shell/receive_function.h"

#include "kit/screen_kit.h"
#include "selector/calculator_list.h"
#include "tilink/link.h"
#include "screens/backup_screens.h"
#include "transfer/family_requests.h"
#include "transfer/receive_grouped.h"
#include "screens/receives.h"
#include "screens/screen_capture.h"

namespace shell {

void ReceiveFunction(tilink::Link& link) {
  int item = kit::ChoiceMenu(kit::MenuId::kReceive);
  if (item == 0) return;
  link.Reset();
  // The backup, the screen and the list are asked for by the PC: of the model chosen or found.
  if (item >= 3 && item <= 5 && !transfer::ChooseModel(link)) return;
  switch (item) {
    case 1: return screens::ReceiveToIndividualFiles(link);
    case 2: return screens::ReceiveToGroupedFile(link);
    case 3: return screens::ReceiveBackupToFile(link);
    case 4: return screens::CaptureScreenToPng(link);
    case 5: return selector::BrowseCalculatorVariables(link);
  }
}

}  // namespace shell

#include "shell/receive_function.h"

#include "kit/screen_kit.h"
#include "selector/calculator_list.h"
#include "tilink/link.h"
#include "transfer/backup_transfers.h"
#include "transfer/family_requests.h"
#include "transfer/receive_grouped.h"
#include "transfer/receive_individual.h"
#include "transfer/screen_capture.h"

namespace shell {

void ReceiveFunction(tilink::Link& link) {
  int item = kit::ChoiceMenu(3);
  if (item == 0) return;
  link.Reset();
  // The backup, the screen and the list are asked for by the PC: of the model chosen or found.
  if (item >= 3 && item <= 5 && !transfer::ChooseModel(link)) return;
  switch (item) {
    case 1: return transfer::ReceiveToIndividualFiles(link);
    case 2: return transfer::ReceiveToGroupedFile(link);
    case 3: return transfer::ReceiveBackupToFile(link);
    case 4: return transfer::CaptureScreenToPng(link);
    case 5: return selector::BrowseCalculatorVariables(link);
  }
}

}  // namespace shell

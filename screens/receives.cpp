/*
 * Starts the two receives, one into a file for each variable and one into a single grouped file.
 * Both reset the link, then make a ReceiveScreen and hand it to the transfer as its reporter.
 */
#include "screens/receives.h"

#include "kit/screen_kit.h"
#include "console/console.h"
#include "platform/utf8.h"
#include "screens/receive_screen.h"
#include "screens/transfer_status.h"
#include "transfer/receive_grouped.h"
#include "transfer/receive_individual.h"
#include "transfer/received_name.h"

namespace screens {

void ReceiveToIndividualFiles(tilink::Link& link) {
  link.Reset();
  ReceiveScreen screen(link, ReceiveScreen::Names::kFiles);
  transfer::ReceiveIndividualFiles(link, screen);
}

std::optional<std::string> AskGroupName() {
  for (;;) {
    kit::OpenNameBox("     Groupe name     ");
    const std::optional<std::string> typed = platform::ReadName(transfer::DirectoryGroupName());
    if (!typed) return std::nullopt;
    // The name is cut before it is tested, so a forbidden character beyond the limit does not
    // cause another round.
    std::string name(platform::Utf8Head(*typed, transfer::kGroupNameMax));
    if (!transfer::HoldsUnsafeCharacter(name)) return name;
    kit::ErrorBeep();
  }
}

void ReceiveToGroupedFile(tilink::Link& link) {
  link.Reset();
  const std::optional<std::string> groupName = AskGroupName();
  if (!groupName || groupName->empty()) return;
  const std::string fileName = *groupName + ".92_";
  if (!OutputNameTakesAFile(fileName)) return;
  // Made only after the name is settled, because the constructor draws the receiving box at once.
  ReceiveScreen screen(link, ReceiveScreen::Names::kCalculator, fileName);
  transfer::ReceiveGroupedFile(link, fileName, screen);
}

}  // namespace screens

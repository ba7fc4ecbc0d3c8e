/*
 * Runs four kinds of file send in the same way: each makes a SendScreen for the file and hands it
 * to the matching send in transfer. The screen copies the link's calculator when it is made, so
 * its texts name that model to the end.
 */
#include "screens/sends.h"

#include "screens/send_screen.h"
#include "transfer/send_at_variable_file.h"
#include "transfer/send_group_file.h"
#include "transfer/send_grouped_file.h"
#include "transfer/send_variable_file.h"

namespace screens {

// The variable and group files' header warnings show over the selector's
// screen in the dialog's colours.
void SendVariableFile(tilink::Link& link, platform::ByteFile& file) {
  SendScreen screen(file.name(), true, link.calculator);
  transfer::SendVariableFile(link, file, screen);
}

// RestoreGroupBackup also sends through here, once the user has agreed.
void SendGroupFile(tilink::Link& link, platform::ByteFile& file) {
  SendScreen screen(file.name(), true, link.calculator);
  transfer::SendGroupFile(link, file, screen);
}

void SendAtVariableFile(tilink::Link& link, platform::ByteFile& file) {
  // With false, Counted leaves the console's colours as they are.
  SendScreen screen(file.name(), false, link.calculator);
  transfer::SendAtVariableFile(link, file, screen);
}

void SendGroupedFile(tilink::Link& link, platform::ByteFile& file) {
  SendScreen screen(file.name(), false, link.calculator);
  transfer::SendGroupedFile(link, file, screen);
}

}  // namespace screens

#include "shell/send_edited_text.h"

#include <vector>

#include "kit/status_row.h"
#include "console/console.h"
#include "shell/config.h"
#include "screens/text_sends.h"
#include "tilink/link.h"
#include "transfer/family_requests.h"

namespace shell {

void SendEditedText(tilink::Link& link, const std::string& fileName, const std::string& text) {
  SayIfNoCableChosen(link);
  link.Reset();
  link.ClearStop();
  if (!transfer::ChooseModel(link)) return;  // a key stopped the probe
  screens::SendTextBytes(link, fileName, std::vector<uint8_t>(text.begin(), text.end()));
  if (kit::StandingFinal().empty()) return;
  platform::TheConsole().WaitForKey();
  if (platform::TheConsole().ReadKeyCode() == 0) platform::TheConsole().ReadKeyCode();
  kit::ClearFinal();
}

}  // namespace shell

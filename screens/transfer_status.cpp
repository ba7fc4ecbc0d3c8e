#include "screens/transfer_status.h"

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "console/console.h"
#include "platform/output_name.h"

namespace screens {

void ReportStopped(const std::string& text) {
  platform::TheConsole().DiscardWaitingKeys();
  kit::ShowFinal(text);
}

bool OutputNameTakesAFile(const std::string& name) {
  const platform::OutputName at = platform::LookAtOutputName(name);
  if (at.use != platform::OutputNameUse::kNotFile) return true;
  kit::Tell(name + " is " + at.what + "; no file can be written there");
  return false;
}

}  // namespace screens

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

std::string FromTheModel(ti92::Model model) {
  if (model == ti92::Model::kTi92) return "";
  return std::string(" from the ") + ti92::FactsOf(model).name;
}

bool OutputNameTakesAFile(const std::string& name) {
  const platform::OutputName at = platform::LookAtOutputName(name);
  if (at.use != platform::OutputNameUse::kNotFile) return true;
  kit::Tell(name + " is " + at.what + "; no file can be written there");
  return false;
}

}  // namespace screens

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

namespace {
std::string TheNewerModel(const char* preposition, ti92::Model model) {
  if (model == ti92::Model::kTi92) return "";
  return std::string(preposition) + " " + ti92::TheModel(model);
}
}  // namespace

std::string FromTheModel(ti92::Model model) { return TheNewerModel(" from", model); }
std::string ToTheModel(ti92::Model model) { return TheNewerModel(" to", model); }

bool OutputNameTakesAFile(const std::string& name) {
  const platform::OutputName at = platform::LookAtOutputName(name);
  if (at.use != platform::OutputNameUse::kNotFile) return true;
  kit::Tell(name + " is " + at.what + "; no file can be written there");
  return false;
}

}  // namespace screens

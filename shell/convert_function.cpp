#include "shell/convert_function.h"

#include <iterator>

#include "kit/screen_kit.h"
#include "shell/conversions.h"
#include "shell/main_screen.h"

namespace shell {

void ConvertFunction() {
  using Conversion = void (*)();
  // In the order of the menu's items; its last, "Return", gives 0.
  static constexpr Conversion kConversions[] = {TextVariableToPcText, PcTextToTextVariable, GroupToVariableFiles,
                                                VariableFilesToGroup, GroupedFileToVariableFiles};
  const int item = kit::ChoiceMenu(kit::MenuId::kConvert);
  if (item < 1 || item > static_cast<int>(std::size(kConversions))) return;
  DrawMainScreen();
  kConversions[item - 1]();
}

}  // namespace shell

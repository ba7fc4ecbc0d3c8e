#include "shell/util_function.h"

#include <cctype>
#include <optional>
#include <string>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "tilink/cable.h"
#include "tilink/link.h"
#include "console/console.h"
#include "platform/dos.h"
#include "devices/ports.h"
#include "platform/utf8.h"
#include "shell/config.h"
#include "ti92/models.h"

namespace shell {

namespace {

// The old path fills at most the two rows the box has for it; a longer
// Linux path shows its end, where the names that tell directories apart are.
constexpr size_t kOldPathRoom = 2 * 41 - 12 - 1;  // a full second row would wrap and scroll

// Paths are UTF-8: counted and cut by characters.
std::string PathToShow(const std::string& path) {
  if (platform::Utf8Count(path) <= kOldPathRoom) return path;
  return "..." + std::string(platform::Utf8Tail(path, kOldPathRoom - 3));
}

// The cable as the usage screen names it: "COM1", "COM1 Graph Link".
std::string CableName(uint8_t portNumber) {
  const tilink::CablePort port = tilink::CableOfPort(portNumber);
  std::string com = "COM" + std::to_string(port.unit + 1);
  switch (port.kind) {
    case tilink::CableKind::kTwoWireSerial: return com;
    case tilink::CableKind::kGraphLink: return com + " Graph Link";
    case tilink::CableKind::kTwoWireParallel: return "LPT1";
    case tilink::CableKind::kUsb: return "TI-GRAPH LINK USB";
    default: return "port " + std::to_string(portNumber) + ", no cable";
  }
}

// The calculator box's keys, each with the choice it makes; the 89
// Titanium is found under the TI-89 or Automatic.
struct CalculatorKey {
  char key;
  ti92::ModelChoice choice;
};
constexpr CalculatorKey kCalculatorKeys[] = {{'1', {ti92::Model::kTi92}},
                                             {'2', {ti92::Model::kTi92Plus}},
                                             {'3', {ti92::Model::kVoyage200}},
                                             {'4', {ti92::Model::kTi89}},
                                             {'A', {}}};

char KeyOfChoice(ti92::ModelChoice choice) {
  if (choice.model == ti92::Model::kTi89Titanium) return '4';
  for (const CalculatorKey& k : kCalculatorKeys)
    if (k.choice == choice) return k.key;
  return 'A';
}

void SaveConfiguration(const tilink::Link& link) {
  SaveConfig(link);
  std::string line = std::string("Saved ") + kConfigFileName + ": " + CableName(link.port.number);
  // A TI-92's file is the two bytes it always was, and its line too.
  if (link.choice != ti92::ModelChoice{ti92::Model::kTi92}) line += std::string(", ") + ti92::ChoiceName(link.choice);
  kit::ShowFinal(line);
}

}  // namespace

void ChangeDirectoryBox() {
  const kit::CoveredCells under = kit::CoveredByBox(kit::boxes::kChangeDirectory);
  // Only a successful change or an empty line leaves the box.
  for (;;) {
    std::string old = platform::GetCurrentDirectory(0);
    kit::OpenBox(kit::boxes::kChangeDirectory, kit::palette::kDialog);
    platform::WriteText("                Change Dir  ");
    platform::NewLine();
    platform::NewLine();
    platform::WriteText(" OLD PATH : ");
    platform::WriteUtf8(PathToShow(old));
    platform::NewLine();
    platform::WriteText(" NEW PATH : ");
    const std::optional<std::string> line = platform::ReadName();
    if (!line || line->empty() || !platform::ChangeDirectory(*line)) return;
    kit::ErrorBeep();
  }
}

// Below the port numbers, the device each COM port means on this machine,
// so that the user knows which number to press.
void WritePortDevices() {
  constexpr size_t kRoom = 41 - 6;  // the box's width less the indent
  for (int com = 0; com < 4; ++com) {
    platform::NewLine();
    std::string line = "COM" + std::to_string(com + 1) + " = " + platform::PortDeviceName(platform::SerialPort(com));
    platform::WriteText("      " + line.substr(0, kRoom));
  }
}

void ChangePortBox(tilink::Link& link) {
  const kit::CoveredCells under = kit::CoveredByBox(kit::boxes::kChangePort);
  kit::OpenBox(kit::boxes::kChangePort, kit::palette::kNotice);
  kit::SetColors(kit::palette::kBright);
  platform::WriteText(" Choose your configuration:(");
  platform::WriteChar(static_cast<uint8_t>(tilink::PortName(link.port.number)));
  platform::WriteText(")");
  platform::NewLine();
  kit::SetColors(kit::palette::kPortChoices);
  platform::NewLine();
  for (const char* line : {"      1 - COM1      2-COM2", "      3 - COM3      4-COM4",
                           "      6 - COM1      7-COM2 Graph link ", "      8 - COM3      9-COM4 Graph link ",
                           "      U - TI-GRAPH LINK USB"}) {
    platform::WriteText(line);
    platform::NewLine();
  }
  WritePortDevices();
  kit::SetColors(kit::palette::kHidden);
  // Exactly one code: an arrow gives 0 here and its scan code stays for
  // the OPTION menu.
  platform::WaitForKey();
  const uint8_t code = platform::ReadKeyCode();
  const uint8_t port = tilink::PortOfSwitch(static_cast<char>(code == 'U' ? 'u' : code));
  if (port != 0) link.port.number = port;
}

void ChangeCalculatorBox(tilink::Link& link) {
  const kit::CoveredCells under = kit::CoveredByBox(kit::boxes::kChangeCalculator);
  kit::OpenBox(kit::boxes::kChangeCalculator, kit::palette::kNotice);
  kit::SetColors(kit::palette::kBright);
  platform::WriteText(" Choose your calculator:(");
  platform::WriteChar(static_cast<uint8_t>(KeyOfChoice(link.choice)));
  platform::WriteText(")");
  platform::NewLine();
  kit::SetColors(kit::palette::kPortChoices);
  platform::NewLine();
  for (const char* line : {"      1 - TI-92         2 - TI-92 Plus", "      3 - Voyage 200    4 - TI-89",
                           "      A - Automatic: asks the calculator"}) {
    platform::WriteText(line);
    platform::NewLine();
  }
  kit::SetColors(kit::palette::kHidden);
  // One code, as in the port box: an arrow's scan code stays for the menu.
  platform::WaitForKey();
  const uint8_t code = platform::ReadKeyCode();
  for (const CalculatorKey& k : kCalculatorKeys) {
    if (std::toupper(code) != k.key) continue;
    link.choice = k.choice;
    // Until a transfer finds another, the calculator is the one chosen,
    // and under Automatic the TI-92, as before there was a choice.
    link.calculator = k.choice.model.value_or(ti92::Model::kTi92);
  }
}

void UtilFunction(tilink::Link& link) {
  for (;;) {
    switch (kit::ChoiceMenu(kit::MenuId::kOption)) {
      case 0: return;
      case 1: ChangeDirectoryBox(); break;
      case 2: ChangePortBox(link); break;
      case 3: ChangeCalculatorBox(link); break;
      case 4: SaveConfiguration(link); break;
      default: break;
    }
  }
}

}  // namespace shell

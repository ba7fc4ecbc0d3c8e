#include "screens/text_sends.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/screen_kit.h"
#include "console/console.h"
#include "screens/text_send_screen.h"
#include "text/text_image.h"
#include "text/variable_name.h"
#include "ti92/charset.h"
#include "transfer/send_text.h"

using namespace platform;

namespace screens {

namespace {

void WriteLine(int row, std::string_view line) {
  MoveCursor(1, row);
  WriteText(line);
}

// A text that does not fit the images is refused; the key that the user
// presses after reading why is taken, so it does not act in the selector.
void Refuse() {
  WriteLine(2, "   File too long (at most 65524 bytes) - press a key");
  WaitForKey();
  if (ReadKeyCode() == 0) ReadKeyCode();
}

// The file's bytes, counted one by one on the screen; reading stops one
// byte past the most that can make a text that fits, enough to refuse it.
std::vector<uint8_t> ReadCounting(ByteFile& file, size_t most) {
  file.Reset();
  std::vector<uint8_t> bytes;
  do {
    MoveCursor(3, 3);
    WriteNumber(static_cast<long>(bytes.size()), 5);
    if (file.AtEnd()) break;
    bytes.push_back(file.ReadByte());
  } while (!file.AtEnd() && bytes.size() <= most);
  return bytes;
}

// The text of the variable, its conversion counted in percent of the
// bytes converted.
text::VariableText Convert(std::vector<uint8_t> bytes, const text::TextRules& rules) {
  WriteLine(3, "     Converting ....");
  return text::TextOfFile(std::move(bytes), rules, [](uint32_t i, uint32_t n) {
    MoveCursor(3, 4);
    WriteNumber(text::ProgressPercent(i, n), 0);
    WriteChar('%');
  });
}

constexpr std::string_view kPcTextTitle = " SEND TEXT to ";

// The box of a send, its title naming the model (the TI-92 as it always
// has) and the first step.
void OpenSendBox(std::string_view title, ti92::Model model) {
  kit::OpenBox(kit::boxes::kWholeScreen, kit::palette::kPlain);
  WriteLine(1, std::string(title) + (model == ti92::Model::kTi92 ? "TI92" : ti92::FactsOf(model).name));
  WriteLine(2, "   Testing file ...");
}

// The text read, checked, converted and sent as the variable `name`.
void SendBytes(tilink::Link& link, const std::string& name, std::vector<uint8_t> bytes, const text::TextRules& rules) {
  if (bytes.size() > text::MostFileBytes(rules)) return Refuse();
  WriteLine(2, "   File ok ...      ");
  text::VariableText converted = Convert(std::move(bytes), rules);
  if (!converted.fits) return Refuse();
  WriteLine(3, "   File converted ...      ");
  TextSendScreen screen(link.calculator);
  const transfer::TextVariable variable{ti92::FromUtf8(name).bytes, std::move(converted.text), converted.missing};
  transfer::SendTextVariable(link, variable, screen);
}

void SendText(tilink::Link& link, ByteFile& file, std::string_view title, const text::TextRules& rules) {
  const std::optional<std::string> name = AskVariableName(file.name(), link.calculator);
  if (!name) return;
  OpenSendBox(title, link.calculator);
  // The size first: a file far too big is refused without reading it.
  if (file.Size() > text::MostFileBytes(rules)) return Refuse();
  SendBytes(link, *name, ReadCounting(file, text::MostFileBytes(rules)), rules);
}

}  // namespace

// Asks until the answer is a name the calculator accepts; each refusal
// beeps and says why on the box's last row.
std::optional<std::string> AskVariableName(std::string_view fileName, ti92::Model model) {
  constexpr int kNameBoxWidth = 20;  // one less than the box, so nothing wraps
  kit::OpenNameBox("       Var name     ");
  std::string offered = text::VariableNameOfFile(fileName);
  for (;;) {
    std::optional<std::string> name = ReadName(offered);
    if (!name) return std::nullopt;
    const char* fault = text::VariableNameFault(*name, model);
    if (fault == nullptr) return name;
    kit::ErrorBeep();
    std::string why(fault);
    why.resize(kNameBoxWidth, ' ');
    WriteLine(4, why);
    WriteLine(2, std::string(kNameBoxWidth, ' '));
    MoveCursor(1, 2);
    offered.clear();
  }
}

void SendTextFile(tilink::Link& link, ByteFile& file) { SendText(link, file, kPcTextTitle, text::PcTextRules()); }

void SendTextBytes(tilink::Link& link, std::string_view fileName, std::vector<uint8_t> bytes) {
  const std::optional<std::string> name = AskVariableName(fileName, link.calculator);
  if (!name) return;
  OpenSendBox(kPcTextTitle, link.calculator);
  MoveCursor(3, 3);
  WriteNumber(static_cast<long>(bytes.size()), 5);  // as the reading of a file ends
  SendBytes(link, *name, std::move(bytes), text::PcTextRules());
}

void SendHp48TextFile(tilink::Link& link, ByteFile& file) {
  SendText(link, file, " SEND TEXT in HP48 format to ", text::Hp48TextRules());
}

}  // namespace screens

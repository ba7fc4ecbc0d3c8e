#include "text/send_text_file.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "kit/status_texts.h"
#include "ti92/models.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "tilink/port_label.h"
#include "platform/console.h"
#include "text/char_table.h"
#include "text/text_image.h"
#include "text/variable_name.h"
#include "ti92/charset.h"

using namespace platform;

namespace text {

namespace {

void WriteLine(int row, std::string_view line) {
  MoveCursor(1, row);
  WriteText(line);
}

// A text that does not fit the images is refused; the key that the user
// presses after reading why is taken, so it does not act in the selector.
void Refuse(std::string_view why) {
  WriteLine(2, why);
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

std::vector<uint8_t> Convert(std::span<const uint8_t> bytes, const TextRules& rules) {
  WriteLine(3, "     Converting ....");
  const auto n = static_cast<uint32_t>(bytes.size());
  auto showProgress = [n](uint32_t i) {
    MoveCursor(3, 4);
    WriteNumber(ProgressPercent(i, n), 0);
    WriteChar('%');
  };
  return ConvertText(bytes, rules, showProgress);
}

// RDY, and the remote keys that bring a busy calculator back to its home
// screen. False when a key press aborted the check.
bool CalculatorReady(tilink::Link& link) {
  tilink::SendPacketHeader(link, link.ids().toCalculator, tilink::kCmdRdy, 0);
  if (tilink::ReadPacketHeader(link).length != 0) tilink::SendResetKeys(link);
  return !link.stopped();
}

// The variable's size as announced: the text and 7 bytes around it.
uint64_t VariableSize(size_t dataImageSize) { return dataImageSize - kDataImageOverhead + 7; }

std::string StoppedLine() { return "Stopped by a key after 0 of 1 variable"; }

// The data image in pieces, each counted on the status row in the bytes of
// the variable, as the final line counts them.
void SendCountedData(tilink::Link& link, const std::string& name, const std::vector<uint8_t>& data) {
  constexpr size_t kCountedPiece = 1024;
  const uint64_t size = VariableSize(data.size());
  for (size_t done = 0; done < data.size();) {
    const size_t piece = std::min(data.size() - done, kCountedPiece);
    tilink::PutLongBlock(link, data.data() + done, piece);
    done += piece;
    if (link.stopped()) return;
    kit::ShowProgress("Sending", name, static_cast<uint32_t>(done * size / data.size()), static_cast<uint32_t>(size));
  }
}

// Sends the images; gives the final line for the status row.
std::string SendVariable(tilink::Link& link, const std::string& name, const std::vector<uint8_t>& header,
                         const std::vector<uint8_t>& data) {
  const auto started = kit::StatusNow();
  for (uint8_t byte : header) {
    link.PutByte(byte);
    if (link.stopped()) return StoppedLine();
  }
  tilink::ReadPacketHeader(link);  // the acknowledgement of the VAR packet
  const tilink::PacketHeader answer = tilink::ReadPacketHeader(link);
  WriteLine(5, "    Sending ...");
  std::string line;
  if (answer.command != tilink::kCmdSkip) {
    SendCountedData(link, name, data);
    tilink::ReadPacketHeader(link);
    const uint64_t size = VariableSize(data.size());
    line = "Sent " + name + " (" + kit::GroupDigits(size) + " bytes)" + kit::TookText(size, kit::StatusNow() - started);
  } else {
    // A refusal carries its reason and a checksum: take them off the cable,
    // or the calculator is still sending them when our ACK goes out.
    const uint8_t reason = tilink::ReadRefusalReason(link, answer.length);
    tilink::SendPacketHeader(link, link.ids().fromCalculator, tilink::kCmdAck, 0);
    line = std::string("The ") + ti92::FactsOf(link.calculator).name + " refused " + name + ": " +
           tilink::RefusalReasonText(reason);
  }
  tilink::SendPacketHeader(link, link.ids().fromCalculator, tilink::kCmdEot, 0);
  tilink::ReadPacketHeader(link);
  return link.stopped() ? StoppedLine() : line;
}

// A text's bytes as the calculator will hold them, and how many of its
// characters it has no form for.
PcText TextBytes(std::vector<uint8_t> file, bool pcText) {
  if (pcText) return PcTextBytes(file);
  return {std::move(file), 0};
}

void ReportMissing(size_t missing) {
  if (missing == 0) return;
  kit::AddToFinal(MissingCharactersLine(missing, "sent"));
}

constexpr std::string_view kPcTextTitle = " SEND TEXT to TI92";
constexpr std::string_view kTooLong = "   File too long (at most 65524 bytes) - press a key";

// The box of a send, its title and the first step.
void OpenSendBox(std::string_view title) {
  kit::OpenBox(kit::boxes::kWholeScreen, kit::palette::kPlain);
  WriteLine(1, title);
  WriteLine(2, "   Testing file ...");
}

// A character takes at most four bytes of UTF-8 and gives at least one.
size_t MostBytes(const TextRules& rules) {
  return rules.lineFeedEndsLine ? 4 * size_t{kMaxTextLength} : kMaxTextLength;
}

// The text read, checked, converted and sent as the variable `name`.
void SendBytes(tilink::Link& link, const std::string& name, std::vector<uint8_t> bytes, const TextRules& rules) {
  if (bytes.size() > MostBytes(rules)) {
    Refuse(kTooLong);
    return;
  }
  WriteLine(2, "   File ok ...      ");
  const PcText source = TextBytes(std::move(bytes), rules.lineFeedEndsLine);
  const std::vector<uint8_t> text = Convert(source.bytes, rules);
  if (text.size() > kMaxTextLength) {
    Refuse(kTooLong);
    return;
  }
  std::vector<uint8_t> header = BuildHeaderImage(ti92::FromUtf8(name).bytes, static_cast<uint32_t>(text.size()));
  std::vector<uint8_t> data = BuildDataImage(text);
  // The machine id of the link's model on the PC's packets (outside the checksums).
  header[0] = data[0] = data[4] = link.ids().fromCalculator;
  WriteLine(3, "   File converted ...      ");
  WriteLine(4, "   Testing TI 92 ...      ");
  kit::ShowWaiting(tilink::PortLabel(link.port.number), ti92::FactsOf(link.calculator).name);
  if (!CalculatorReady(link)) {
    kit::ShowFinal(StoppedLine());
    return;
  }
  WriteLine(4, "   TI 92 ok         ");
  kit::ShowFinal(SendVariable(link, name, header, data));
  ReportMissing(source.missing);
}

void SendText(tilink::Link& link, ByteFile& file, std::string_view title, const TextRules& rules) {
  const std::optional<std::string> name = AskVariableName(file.name());
  if (!name) return;
  OpenSendBox(title);
  // The size first: a file far too big is refused without reading it.
  if (file.Size() > MostBytes(rules)) {
    Refuse(kTooLong);
    return;
  }
  SendBytes(link, *name, ReadCounting(file, MostBytes(rules)), rules);
}

}  // namespace

// Asks until the answer is a name the calculator accepts; each refusal
// beeps and says why on the box's last row.
std::optional<std::string> AskVariableName(std::string_view fileName) {
  constexpr int kNameBoxWidth = 20;  // one less than the box, so nothing wraps
  kit::OpenNameBox("       Var name     ");
  std::string offered = VariableNameOfFile(fileName);
  for (;;) {
    std::optional<std::string> name = ReadName(offered);
    if (!name) return std::nullopt;
    const char* fault = VariableNameFault(*name);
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

std::string MissingCharactersLine(size_t missing, std::string_view done) {
  return std::to_string(missing) + (missing == 1 ? " character has" : " characters have") + " no TI-92 form; " +
         std::string(done) + " as ?";
}

void SendTextFile(tilink::Link& link, ByteFile& file) { SendText(link, file, kPcTextTitle, PcTextRules()); }

void SendTextBytes(tilink::Link& link, std::string_view fileName, std::vector<uint8_t> bytes) {
  const std::optional<std::string> name = AskVariableName(fileName);
  if (!name) return;
  OpenSendBox(kPcTextTitle);
  MoveCursor(3, 3);
  WriteNumber(static_cast<long>(bytes.size()), 5);  // as the reading of a file ends
  SendBytes(link, *name, std::move(bytes), PcTextRules());
}

void SendHp48TextFile(tilink::Link& link, ByteFile& file) {
  SendText(link, file, " SEND TEXT in HP48 format to TI92", Hp48TextRules());
}

}  // namespace text

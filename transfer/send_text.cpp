#include "transfer/send_text.h"

#include <algorithm>
#include <optional>

#include "text/text_image.h"
#include "text/text_variable.h"
#include "tilink/packets.h"
#include "tilink/port_label.h"

namespace transfer {

namespace {

// RDY, and the remote keys that bring a busy calculator back to its home
// screen. False when the link stopped during the check.
bool CalculatorReady(tilink::Link& link) {
  tilink::SendPacketHeader(link, link.ids().toCalculator, tilink::kCmdRdy, 0);
  if (tilink::ReadPacketHeader(link).length != 0) tilink::SendResetKeys(link);
  return !link.stopped();
}

// The variable's size as announced: the text and 7 bytes around it.
uint64_t VariableSize(const TextVariable& variable) { return variable.text.size() + 7; }

// The data image in pieces, each counted in the bytes of the variable.
void SendCountedData(tilink::Link& link, const TextVariable& variable, const std::vector<uint8_t>& data,
                     TransferReport& report) {
  constexpr size_t kCountedPiece = 1024;
  const uint64_t size = VariableSize(variable);
  report.Progress("Sending", variable.name, 0, size);
  for (size_t done = 0; done < data.size();) {
    const size_t piece = std::min(data.size() - done, kCountedPiece);
    tilink::PutLongBlock(link, data.data() + done, piece);
    done += piece;
    if (link.stopped()) return;
    report.Progress("Sending", variable.name, done * size / data.size(), size);
  }
}

// The VAR packet byte by byte, the calculator's two answers, then the data
// or, on a refusal, the reason taken off the cable. How it ended.
TransferEnd Exchange(tilink::Link& link, const TextVariable& variable, TransferReport& report) {
  const auto length = static_cast<uint32_t>(variable.text.size());
  std::vector<uint8_t> header = text::BuildHeaderImage(variable.name, length);
  std::vector<uint8_t> data = text::BuildDataImage(variable.text);
  // The machine id of the link's model on the PC's packets (outside the checksums).
  header[0] = data[0] = data[4] = link.ids().fromCalculator;
  for (uint8_t byte : header) {
    link.PutByte(byte);
    if (link.stopped()) return TransferEnd::kStopped;
  }
  tilink::ReadPacketHeader(link);  // the acknowledgement of the VAR packet
  const tilink::PacketHeader answer = tilink::ReadPacketHeader(link);
  std::optional<uint8_t> refusal;
  if (answer.command != tilink::kCmdSkip) {
    SendCountedData(link, variable, data, report);
    tilink::ReadPacketHeader(link);
    if (!link.stopped()) report.Sent(variable.name, VariableSize(variable));
  } else {
    // A refusal carries its reason and a checksum: take them off the cable,
    // or the calculator is still sending them when our ACK goes out.
    refusal = tilink::ReadRefusalReason(link, answer.length);
    tilink::SendPacketHeader(link, link.ids().fromCalculator, tilink::kCmdAck, 0);
    report.Refused(variable.name, *refusal);
  }
  tilink::SendPacketHeader(link, link.ids().fromCalculator, tilink::kCmdEot, 0);
  tilink::ReadPacketHeader(link);
  if (link.stopped()) return TransferEnd::kStopped;
  return refusal ? TransferEnd::kRefused : TransferEnd::kDone;
}

}  // namespace

void SendTextVariable(tilink::Link& link, const TextVariable& variable, TransferReport& report) {
  report.Counted(1);
  report.Waiting(tilink::PortLabel(link.port.number));
  if (!CalculatorReady(link)) {
    report.Ended(TransferEnd::kStopped);
    return;
  }
  report.Started(variable.name, VariableSize(variable));
  const TransferEnd end = Exchange(link, variable, report);
  if (variable.missing != 0) report.Warning(text::MissingCharactersLine(variable.missing, link.calculator, "sent"));
  report.Ended(end);
}

}  // namespace transfer

#include "transfer/variable_send.h"

#include "tilink/link.h"
#include "tilink/packets.h"
#include "transfer/variable_packets.h"

namespace transfer {

namespace {

void SendShort(tilink::Link& link, uint8_t command, uint16_t length = 0) {
  auto packet = ShortPacket(link.ids().fromCalculator, command, length);
  link.PutBlock(packet.size(), packet.data());
}

}  // namespace

void DiscardHeader(tilink::Link& link) { tilink::ReadPacketHeader(link); }

std::optional<uint8_t> OfferVariable(tilink::Link& link, std::span<const uint8_t> var) {
  link.PutBlock(static_cast<uint16_t>(var.size()), var.data());
  DiscardHeader(link);  // the acknowledgement
  const tilink::PacketHeader answer = tilink::ReadPacketHeader(link);
  if (answer.command != tilink::kCmdSkip) return std::nullopt;
  const uint8_t reason = tilink::ReadRefusalReason(link, answer.length);
  SendShort(link, tilink::kCmdAck);
  return reason;
}

std::optional<uint8_t> AnnounceVariable(tilink::Link& link, std::string_view folder, std::string_view name,
                                        uint8_t type, uint16_t variableSize) {
  std::vector<uint8_t> var = BuildVarPacket(folder, name, type, variableSize, link.ids().fromCalculator);
  std::optional<uint8_t> refusal = OfferVariable(link, var);
  if (refusal) return refusal;
  SendShort(link, tilink::kCmdAck);
  SendShort(link, tilink::kCmdData, static_cast<uint16_t>(variableSize + 4));
  return std::nullopt;
}

void EndTransfer(tilink::Link& link) {
  SendShort(link, tilink::kCmdEot);
  DiscardHeader(link);
}

}  // namespace transfer

#include "transfer/request_exchange.h"

#include "ti92/link_commands.h"
#include "ti92/little_endian.h"
#include "tilink/packets.h"
#include "tilink/port_label.h"
#include "transfer/receive_common.h"

namespace transfer {

bool Send(tilink::Link& link, uint8_t command, std::span<const uint8_t> data) {
  std::vector<uint8_t> packet{link.ids().toCalculator, command, 0, 0};
  if (ti92::CarriesData(command)) {
    ti92::PutLittleEndian(&packet[2], static_cast<uint32_t>(data.size()), 2);
    packet.insert(packet.end(), data.begin(), data.end());
    ti92::AppendLittleEndian(packet, tilink::Checksum(data.data(), data.size()), 2);
  }
  link.PutBlock(static_cast<uint16_t>(packet.size()), packet.data());
  return !link.stopped();
}

bool Read(tilink::Link& link, Answer& answer) {
  std::vector<uint8_t> header;
  if (!ReceiveBytes(link, header, 0, 4)) return false;
  answer.machineId = header[0];
  answer.command = header[1];
  answer.length = HeaderLength(header);
  answer.data.clear();
  if (!ti92::CarriesData(answer.command)) return true;
  if (!ReceiveBytes(link, answer.data, 0, size_t{answer.length} + 2)) return false;
  answer.checksum = static_cast<uint16_t>(answer.data[answer.length] | answer.data[answer.length + 1] << 8);
  answer.checksumOk = answer.checksum == tilink::Checksum(answer.data.data(), answer.length);
  answer.data.resize(answer.length);
  return true;
}

bool Expect(tilink::Link& link, uint8_t command, Answer& answer) { return Read(link, answer) && answer.command == command; }

bool Expect(tilink::Link& link, uint8_t command) {
  Answer answer;
  return Expect(link, command, answer);
}

std::vector<uint8_t> SizeTypeName(uint32_t size, uint8_t type, const std::string& name) {
  std::vector<uint8_t> data;
  ti92::AppendLittleEndian(data, size, 4);
  data.push_back(type);
  data.push_back(static_cast<uint8_t>(name.size()));
  data.insert(data.end(), name.begin(), name.end());
  return data;
}

void BeginRequest(tilink::Link& link, TransferReport& report) { report.Waiting(tilink::PortLabel(link.port.number)); }

bool EndRequest(tilink::Link& link, TransferReport& report, bool ok, TransferEnd whole) {
  report.Ended(ok ? whole : link.stopped() ? TransferEnd::kStopped : TransferEnd::kFailed);
  return ok;
}

}  // namespace transfer

#include "transfer/receive_individual.h"

#include <vector>

#include "tilink/link.h"
#include "tilink/packets.h"
#include "platform/byte_file.h"
#include "tilink/port_label.h"
#include "transfer/family_requests.h"
#include "transfer/receive_common.h"
#include "transfer/received_name.h"
#include "transfer/recorded_transfer.h"
#include "platform/digits.h"
#include "ti92/charset.h"
#include "ti92/models.h"
#include "transfer/variable_file.h"
#include "transfer/variable_packets.h"

namespace transfer {

namespace {

bool Reply(tilink::Link& link, uint8_t command) {
  tilink::SendPacketHeader(link, link.ids().fromCalculator, command, 0);
  return !link.stopped();
}

// The file is created only now that all its data has arrived, so a receive
// stopped by a key never empties an older file of the same name.
void StoreVariable(const std::string& fileName, const ReceivedName& names, const VarAnnouncement& var,
                   const std::vector<uint8_t>& data) {
  platform::ByteFile file;
  file.Create(fileName);
  file.Write(ReceivedVariableFileImage(names, var.type, var.variableSize, data));
  file.Close();
}

// One variable, from its VAR header to the calculator's next header, which
// is left in `header`; false when a key stopped the receive.
bool ReceiveVariable(tilink::Link& link, std::vector<uint8_t>& header, ReceiveFileNames& written,
                     TransferReport& report) {
  size_t length = HeaderLength(header);
  std::vector<uint8_t> var;
  if (!ReceiveBytes(link, var, 0, length + 2)) return false;  // data and checksum
  VarAnnouncement announced = ParseVarData(std::span(var).first(length));
  ReceivedName names = MakeVariableFileName(announced.fullName, announced.type, link.calculator);
  std::string fileName = written.Claim(names);
  report.Started(fileName, announced.variableSize);
  if (!Reply(link, tilink::kCmdAck) || !Reply(link, tilink::kCmdCts)) return false;
  tilink::ReadPacketHeader(link);  // acknowledgement
  if (link.stopped()) return false;
  const uint16_t dataLength = tilink::ReadPacketHeader(link).length;  // DATA
  if (link.stopped()) return false;
  std::vector<uint8_t> data;
  const auto counter = [&report, &fileName, dataLength](size_t done) {
    report.Progress("Receiving", fileName, done, dataLength + 2u);
  };
  if (!ReceiveBytes(link, data, 0, size_t{dataLength} + 2, counter)) {
    return false;
  }
  report.Arrived(ChecksumHolds(var) && ChecksumHolds(data));
  if (announced.variableSize > kVariableSizeMax) {
    // A size its file header cannot hold: the variable is taken off the
    // cable, not written.
    report.Damaged(fileName, ti92::TheModel(link.calculator) + " announced " +
                                 platform::GroupDigits(announced.variableSize) + " bytes for " +
                                 ti92::ToUtf8(announced.fullName) + "; a variable holds at most 65,535");
  } else {
    StoreVariable(fileName, names, announced, data);
    report.Written(fileName);
  }
  if (!Reply(link, tilink::kCmdAck)) return false;
  return ReceiveBytes(link, header, 0, 4);
}

void ReceiveAll(tilink::Link& link, TransferReport& report) {
  std::vector<uint8_t> header;
  if (!ReceiveBytes(link, header, 0, 4)) return;
  FollowCalculatorId(link, header[0]);
  ReceiveFileNames written;
  // Whatever its command, a header other than EOT starts another variable.
  do {
    if (!ReceiveVariable(link, header, written, report)) return;
  } while (header[1] != tilink::kCmdEot);
  Reply(link, tilink::kCmdAck);
}

}  // namespace

void ReceiveIndividualFiles(tilink::Link& link, TransferReport& report) {
  report.Waiting(tilink::PortLabel(link.port.number));
  ReceiveAll(link, report);
  report.Ended(link.stopped() ? TransferEnd::kStopped : TransferEnd::kDone);
}

}  // namespace transfer

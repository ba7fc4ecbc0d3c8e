#include "transfer/receive_grouped.h"

#include <string>
#include <vector>

#include "tilink/link.h"
#include "tilink/packets.h"
#include "tilink/port_label.h"
#include "platform/byte_file.h"
#include "platform/dos.h"
#include "platform/utf8.h"
#include "ti92/charset.h"
#include "transfer/family_requests.h"
#include "transfer/grouped_record.h"
#include "transfer/receive_common.h"
#include "transfer/received_name.h"

namespace transfer {

namespace {

constexpr size_t kAckAndDataHeader = 8;

// A packet that a record's 16-bit length cannot hold ends the receive, and
// the user is told why.
bool FitsRecord(size_t length, TransferReport& report) {
  if (length <= kRecordMax) return true;
  report.Warning("Packet too long for a grouped file");
  return false;
}

class GroupedReceive {
 public:
  GroupedReceive(tilink::Link& link, platform::ByteFile& file, uint8_t replyId, TransferReport& report)
      : link_(link), file_(file), replyId_(replyId), report_(report) {}

  // One variable, from its VAR header to the calculator's next header, which
  // is left in `header`; false when the receive stops.
  bool Variable(std::vector<uint8_t>& header) {
    size_t length = HeaderLength(header);
    std::vector<uint8_t> var;
    if (!ReceiveBytes(link_, var, 0, length + 2)) return false;
    const VarAnnouncement announced = ParseVarData(std::span(var).first(length));
    const std::string name = ShownName(announced.fullName);
    report_.Started(name, announced.variableSize);
    // The whole VAR packet as received: header, data and checksum.
    if (!FitsRecord(header.size() + var.size(), report_)) return false;
    WriteRecord(file_, header, var);
    if (!Reply(tilink::kCmdAck)) return false;
    WriteRecord(file_, {});  // where playback awaits clear-to-send
    if (!Reply(tilink::kCmdCts)) return false;
    std::vector<uint8_t> data;  // acknowledgement, DATA header, data, checksum
    if (!ReceiveBytes(link_, data, 0, kAckAndDataHeader)) return false;
    size_t dataLength = HeaderLength(std::span(data).subspan(4));
    if (!FitsRecord(kAckAndDataHeader + dataLength + 2, report_)) return false;
    const auto counter = [this, &name, dataLength](size_t done) {
      report_.Progress("Receiving", name, done, dataLength + 2);
    };
    if (!ReceiveBytes(link_, data, kAckAndDataHeader, dataLength + 2, counter)) {
      return false;
    }
    report_.Arrived(ChecksumHolds(var) && ChecksumHolds(std::span(data).subspan(kAckAndDataHeader)));
    WriteRecord(file_, data);
    report_.Written(name);
    if (!Reply(tilink::kCmdAck)) return false;
    return ReceiveBytes(link_, header, 0, 4);
  }

  void End(const std::vector<uint8_t>& eot) {
    WriteRecord(file_, eot);
    file_.Close();
    Reply(tilink::kCmdAck);
  }

 private:
  bool Reply(uint8_t command) {
    tilink::SendPacketHeader(link_, replyId_, command, 0);
    return !link_.stopped();
  }

  // The calculator's characters, shown as themselves.
  static std::string ShownName(std::string_view fullName) {
    return ti92::ToUtf8(NameAfterFolder(fullName).substr(0, kGroupNameMax));
  }

  tilink::Link& link_;
  platform::ByteFile& file_;
  uint8_t replyId_;
  TransferReport& report_;
};

void ReceiveAll(tilink::Link& link, const std::string& fileName, TransferReport& report) {
  std::vector<uint8_t> header;
  if (!ReceiveBytes(link, header, 0, 4)) return;
  // Created only now, so a receive stopped before the calculator began
  // leaves an older file of that name as it was.
  platform::ByteFile file;
  file.Create(fileName);
  // The replies carry the PC's id of the model the first packet names, as
  // a receive to individual files does; a calculator of no known model gets
  // its own id back.
  FollowCalculatorId(link, header[0]);
  const uint8_t replyId = ti92::ModelOfCalculatorId(header[0]) ? link.ids().fromCalculator : header[0];
  GroupedReceive receive(link, file, replyId, report);
  do {
    if (!receive.Variable(header)) {
      file.Close();  // keeps the records written so far
      return;
    }
  } while (header[1] != tilink::kCmdEot);
  receive.End(header);
}

}  // namespace

std::string DirectoryGroupName() {
  const std::string directory = platform::GetCurrentDirectory();
  const std::string base = directory.substr(directory.rfind('/') + 1);
  return base.empty() ? "" : SafeFileBaseName(platform::Utf8Head(base, kGroupNameMax), 0);
}

void ReceiveGroupedFile(tilink::Link& link, const std::string& fileName, TransferReport& report) {
  report.Waiting(tilink::PortLabel(link.port.number));
  ReceiveAll(link, fileName, report);
  report.Ended(link.stopped() ? TransferEnd::kStopped : TransferEnd::kDone);
}

}  // namespace transfer

#include "transfer/receive_grouped.h"

#include <string>
#include <vector>

#include "kit/screen_kit.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "platform/byte_file.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/utf8.h"
#include "ti92/charset.h"
#include "transfer/grouped_record.h"
#include "transfer/receive_common.h"
#include "transfer/received_name.h"
#include "transfer/transfer_status.h"

namespace transfer {

namespace {

constexpr size_t kGroupNameMax = 8;
constexpr size_t kAckAndDataHeader = 8;

// A packet that a record's 16-bit length cannot hold ends the receive; the
// user reads why before the main screen comes back.
bool FitsRecord(size_t length) {
  if (length <= kRecordMax) return true;
  platform::NewLine();  // below the variable's name
  platform::WriteText("Packet too long for a grouped file");
  platform::NewLine();
  platform::WaitForKey();
  return false;
}

class GroupedReceive {
 public:
  GroupedReceive(tilink::Link& link, platform::ByteFile& file, uint8_t replyId, ReceiveReport& report)
      : link_(link), file_(file), replyId_(replyId), report_(report) {}

  // One variable, from its VAR header to the calculator's next header, which
  // is left in `header`; false when the receive stops.
  bool Variable(std::vector<uint8_t>& header) {
    size_t length = HeaderLength(header);
    std::vector<uint8_t> var;
    if (!ReceiveBytes(link_, var, 0, length + 2)) return false;
    const std::string name = ShowName(ParseVarData(std::span(var).first(length)).fullName);
    // The whole VAR packet as received: header, data and checksum.
    if (!FitsRecord(header.size() + var.size())) return false;
    WriteRecord(file_, header, var);
    if (!Reply(tilink::kCmdAck)) return false;
    WriteRecord(file_, {});  // where playback awaits clear-to-send
    if (!Reply(tilink::kCmdCts)) return false;
    std::vector<uint8_t> data;  // acknowledgement, DATA header, data, checksum
    if (!ReceiveBytes(link_, data, 0, kAckAndDataHeader)) return false;
    size_t dataLength = HeaderLength(std::span(data).subspan(4));
    if (!FitsRecord(kAckAndDataHeader + dataLength + 2)) return false;
    if (!ReceiveBytes(link_, data, kAckAndDataHeader, dataLength + 2, report_.Counter(name, dataLength + 2))) {
      return false;
    }
    EndListedName(ChecksumHolds(var) && ChecksumHolds(std::span(data).subspan(kAckAndDataHeader)));
    WriteRecord(file_, data);
    report_.Received(name);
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
  static std::string ShowName(std::string_view fullName) {
    std::string name = ti92::ToUtf8(NameAfterFolder(fullName).substr(0, kGroupNameMax));
    ListName(name);
    return name;
  }

  tilink::Link& link_;
  platform::ByteFile& file_;
  uint8_t replyId_;
  ReceiveReport& report_;
};

void ReceiveAll(tilink::Link& link, const std::string& fileName, ReceiveReport& report) {
  std::vector<uint8_t> header;
  if (!ReceiveBytes(link, header, 0, 4)) return;
  // Created only now, so a receive stopped before the calculator began
  // leaves an older file of that name as it was.
  platform::ByteFile file;
  file.Create(fileName);
  GroupedReceive receive(link, file, header[0], report);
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

std::optional<std::string> AskGroupName() {
  for (;;) {
    kit::OpenNameBox("     Groupe name     ");
    const std::optional<std::string> typed = platform::ReadName(DirectoryGroupName());
    if (!typed) return std::nullopt;
    std::string name(platform::Utf8Head(*typed, kGroupNameMax));
    if (!HoldsUnsafeCharacter(name)) return name;
    kit::ErrorBeep();
  }
}

void ReceiveToGroupedFile(tilink::Link& link) {
  link.Reset();
  const std::optional<std::string> groupName = AskGroupName();
  if (!groupName || groupName->empty()) return;
  if (!OutputNameTakesAFile(*groupName + ".92_")) return;
  DrawReceivingWindow();
  ReceiveReport report(link);
  ReceiveAll(link, *groupName + ".92_", report);
  report.Finish(*groupName + ".92_");
}

}  // namespace transfer

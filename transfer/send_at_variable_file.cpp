#include "transfer/send_at_variable_file.h"

#include <string>
#include <vector>

#include "ti92/little_endian.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "transfer/send_frame.h"
#include "transfer/variable_packets.h"
#include "transfer/variable_send.h"

namespace transfer {

namespace {

constexpr size_t kBufferSize = 32768;
// The contents go out in pieces of this size, so the status row can count them.
constexpr size_t kSendPiece = 1024;
constexpr size_t kFileHeaderSize = 58;  // not examined

struct AtRecord {
  uint8_t type = 0;
  std::string name;
  uint16_t contentSize = 0;  // big-endian in the file
};

AtRecord ReadRecordFields(platform::ByteFile& file) {
  AtRecord record;
  record.type = file.ReadByte();
  record.name.resize(file.ReadByte());
  file.Read(reinterpret_cast<uint8_t*>(record.name.data()), record.name.size());
  file.ReadByte();  // not examined
  uint16_t high = file.ReadByte();
  record.contentSize = static_cast<uint16_t>(high << 8 | file.ReadByte());
  return record;
}

// ACK and DATA as one stream: the contents are read into the buffer behind
// the packet headers and sent whenever it is full, their checksum summed on
// the way, so contents of any size need no more than the buffer.
void SendContents(tilink::Link& link, platform::ByteFile& file, const AtRecord& record, std::vector<uint8_t>& buffer,
                  const SendEvents& report) {
  const uint16_t size = record.contentSize;
  uint16_t dataLength = static_cast<uint16_t>(size + 6);
  const uint8_t id = link.ids().fromCalculator;
  buffer.assign({id, tilink::kCmdAck, 0, 0, id, tilink::kCmdData,
                 static_cast<uint8_t>(dataLength), static_cast<uint8_t>(dataLength >> 8), 0, 0,
                 0, 0, static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)});
  uint16_t checksum = tilink::Checksum(buffer.data() + 8, 6);
  size_t left = size;
  for (;;) {
    size_t used = buffer.size();
    size_t piece = std::min(left, kSendPiece - used);
    buffer.resize(used + piece);
    file.Read(buffer.data() + used, piece);
    checksum = tilink::Checksum(buffer.data() + used, piece, checksum);
    left -= piece;
    if (left == 0 && buffer.size() + 2 <= kSendPiece) break;
    report.Moving(record.name, static_cast<uint32_t>(size - left), size);
    link.PutBlock(static_cast<uint16_t>(buffer.size()), buffer.data());
    buffer.clear();
  }
  report.Moving(record.name, size, size);
  ti92::AppendLittleEndian(buffer, checksum, 2);
  link.PutBlock(static_cast<uint16_t>(buffer.size()), buffer.data());
}

// The 4 bytes after a record's contents; another record follows when the
// file goes on after them and the last of them is zero.
bool AnotherRecordFollows(platform::ByteFile& file) {
  uint8_t last = 0;
  for (int i = 0; i < 4 && !file.AtEnd(); ++i) last = file.ReadByte();
  return !file.AtEnd() && last == 0;
}

void SkipContents(platform::ByteFile& file, uint16_t size) {
  for (uint32_t i = 0; i < size; ++i) file.ReadByte();
}

// One record's VAR and, once accepted, its data; false when the
// calculator's user stopped the whole send.
bool SendRecord(tilink::Link& link, platform::ByteFile& file, std::vector<uint8_t>& buffer,
                const SendEvents& report) {
  const AtRecord record = ReadRecordFields(file);
  const std::vector<uint8_t> var = BuildAtVarPacket(record.name, record.type, record.contentSize, link.ids().fromCalculator);
  report.Starting(record.name, record.contentSize);
  if (const auto refusal = OfferVariable(link, var)) {
    report.Refused(record.name, *refusal);
    SkipContents(file, record.contentSize);
    return *refusal != kReasonStopped;
  }
  SendContents(link, file, record, buffer, report);
  DiscardHeader(link);  // acknowledgement
  report.Sent(record.name, record.contentSize + 2u);
  return true;
}

}  // namespace

void SendAtVariableFile(tilink::Link& link, platform::ByteFile& file, TransferReport& to) {
  if (!VariablesToSend(file, CheckAtVariableFile, kAtVariableFileLimit, to)) return;
  const SendEvents report(link, to);
  std::vector<uint8_t> buffer;
  buffer.reserve(kBufferSize);
  buffer.resize(kFileHeaderSize);
  file.Read(buffer.data(), kFileHeaderSize);
  report.Waiting();
  bool goOn = true;
  do {
    goOn = SendRecord(link, file, buffer, report);
  } while (goOn && AnotherRecordFollows(file));
  // The calculator's user ended the transfer: nothing more goes out.
  if (goOn) EndTransfer(link);
  report.End();
}

}  // namespace transfer

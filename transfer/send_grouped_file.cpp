#include "transfer/send_grouped_file.h"

#include <optional>
#include <string>
#include <vector>

#include "tilink/link.h"
#include "tilink/packets.h"
#include "transfer/grouped_record.h"
#include "transfer/send_frame.h"
#include "transfer/variable_file_retarget.h"
#include "transfer/variable_packets.h"

namespace transfer {

namespace {

constexpr size_t kBufferSize = 32768;
// Records go out in pieces of this size, so the status row can count them.
constexpr size_t kSendPiece = 1024;
// A VAR record: the packet's header, size (4 bytes), type, name length, name.
constexpr size_t kVarTypeAt = 8, kVarNameLengthAt = 9, kVarNameAt = 10;
// A DATA record: the calculator's acknowledgement, then the DATA packet.
constexpr size_t kDataIdAt = 4, kDataCommandAt = 5, kDataRecordOverhead = 14;
constexpr size_t kHeaderSize = 4;

// The variable whose records are being played, for the status row.
struct Playing {
  std::string name;
  bool inData = false;  // the record going out is its DATA record
  uint32_t size = 0;    // the data's bytes
};

// What the first piece of a record says about the variable being played;
// a variable of a type the link's model lacks, recorded from another model,
// is a warning, as in the other sends.
void NoteRecord(std::span<const uint8_t> first, size_t length, tilink::Calculator to, Playing& playing,
                TransferReport& report) {
  playing.inData = false;
  if (length >= kVarNameAt && first[1] == tilink::kCmdVar) {
    const size_t nameLength = std::min<size_t>(first[kVarNameLengthAt], first.size() - kVarNameAt);
    playing.name.assign(first.begin() + kVarNameAt, first.begin() + kVarNameAt + nameLength);
    const std::optional<ti92::Model> recordedFrom = ti92::ModelOfCalculatorId(first[0]);
    const std::string warning = MissingTypeWarning(to, playing.name, first[kVarTypeAt]);
    if (recordedFrom && *recordedFrom != to && !warning.empty()) report.Warning(warning);
  } else if (length >= kDataRecordOverhead && first[kDataCommandAt] == tilink::kCmdData) {
    playing.inData = true;
    playing.size = static_cast<uint32_t>(length - kDataRecordOverhead);
  }
}

// The records hold the recording calculator's packets, with its machine id;
// they go out with the id the link's model takes in a variable's packets
// (a TI-92's own 0x89, so its recordings go as they are).
void Readdress(std::span<uint8_t> first, size_t length, uint8_t id) {
  if (length >= kHeaderSize) first[0] = id;
  if (length >= kDataRecordOverhead && first[kDataCommandAt] == tilink::kCmdData) first[kDataIdAt] = id;
}

// Sends the next record as it is read, in pieces; false when a key stopped it.
bool SendRecord(tilink::Link& link, platform::ByteFile& file, std::vector<uint8_t>& buffer, Playing& playing,
                const SendEvents& report) {
  const size_t length = ReadRecordLength(file);
  size_t left = length;
  do {
    size_t piece = std::min(left, kSendPiece);
    file.Read(buffer.data(), piece);
    if (left == length) {
      const std::span<uint8_t> first = std::span(buffer).first(piece);
      NoteRecord(first, length, link.calculator, playing, report.report());
      Readdress(first, length, link.ids().fromCalculator);
    }
    left -= piece;
    if (playing.inData) {
      const auto done = static_cast<uint32_t>(std::min<size_t>(length - left, playing.size));
      report.Moving(playing.name, done, playing.size);
    }
    link.PutBlock(static_cast<uint16_t>(piece), buffer.data());
    if (link.stopped()) return false;
  } while (left > 0);
  return true;
}

void DropRecord(platform::ByteFile& file, std::vector<uint8_t>& buffer) {
  size_t left = ReadRecordLength(file);
  while (left > 0) {
    size_t piece = std::min(left, buffer.size());
    file.Read(buffer.data(), piece);
    left -= piece;
  }
}

// A refusal carries one reason byte and its checksum; it is acknowledged.
// Gives false when the playback must end.
bool AnswerRefusal(tilink::Link& link, const tilink::PacketHeader& reply, platform::ByteFile& file, std::vector<uint8_t>& buffer,
                   const Playing& playing, const SendEvents& report) {
  const uint8_t reason = tilink::ReadRefusalReason(link, reply.length);
  if (link.stopped()) return false;
  auto ack = ShortPacket(link.ids().fromCalculator, tilink::kCmdAck);
  link.PutBlock(ack.size(), ack.data());
  if (link.stopped()) return false;
  report.Refused(playing.name, reason);
  if (reason == tilink::kReasonStopped) return false;
  // The refused variable's data record is dropped; one that is not there
  // ends the playback.
  if (file.AtEnd()) return false;
  DropRecord(file, buffer);
  return true;
}

}  // namespace

void SendGroupedFile(tilink::Link& link, platform::ByteFile& file, TransferReport& to) {
  if (!VariablesToSend(file, CheckGroupedFile, kGroupedFileLimit, to)) return;
  const SendEvents report(link, to);
  report.Waiting();
  std::vector<uint8_t> buffer(kBufferSize);
  Playing playing;
  while (!file.AtEnd()) {
    if (!SendRecord(link, file, buffer, playing, report)) break;
    const tilink::PacketHeader reply = tilink::ReadPacketHeader(link);
    if (link.stopped()) break;
    if (playing.inData) report.Sent(playing.name, playing.size);
    if (reply.length == 1 && !AnswerRefusal(link, reply, file, buffer, playing, report)) break;
  }
  report.End();
}

}  // namespace transfer

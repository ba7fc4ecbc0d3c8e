#include "transfer/calculator_requests.h"

#include <algorithm>
#include <span>

#include "ti92/link_commands.h"
#include "ti92/little_endian.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "transfer/family_requests.h"
#include "transfer/receive_common.h"
#include "transfer/request_exchange.h"
#include "transfer/variable_packets.h"

namespace transfer {

namespace {

constexpr size_t kRestoreBlock = 1024;
constexpr size_t kDataPrefix = 4;  // the zero bytes in front of variable data
// One list entry: name (8), type, attribute, size (4).
constexpr size_t kEntrySize = 14, kEntryTypeAt = 8, kEntryAttrAt = 9, kEntrySizeAt = 10;
constexpr char kBackupRequestName[] = "main\\backup";
constexpr uint8_t kListRequestType = 0x19;

uint32_t Little32(std::span<const uint8_t> bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The data part of a DATA packet after its zero prefix, at most `size` bytes.
std::span<const uint8_t> Payload(const Answer& data, size_t size) {
  if (data.data.size() <= kDataPrefix) return {};
  return std::span(data.data).subspan(kDataPrefix, std::min(size, data.data.size() - kDataPrefix));
}

// Backup block `number`, announced by `var`: CTS, the calculator's ACK, its
// DATA. False when it did not come; `damage` says what is wrong with one that did.
// Once a block was damaged the rest is only acknowledged, so the calculator
// ends its exchange and the link is clean for the next one.
bool ReceiveBackupBlock(tilink::Link& link, const Answer& var, size_t number, Backup& backup, std::string& damage) {
  if (var.data.size() < 6) return false;
  const bool keep = damage.empty();
  const size_t nameEnd = std::min(var.data.size(), size_t{6} + var.data[5]);
  backup.romVersion.assign(var.data.begin() + 6, var.data.begin() + nameEnd);
  Answer data;
  if (!Send(link, tilink::kCmdCts) || !Expect(link, tilink::kCmdAck) || !Expect(link, tilink::kCmdData, data)) return false;
  const uint32_t announced = Little32(var.data);
  const auto block = Payload(data, data.data.size());
  const std::string which = "block " + std::to_string(number) + ": ";
  if (!keep) {
  } else if (!data.checksumOk) {
    damage = which + "checksum";
  } else if (data.data.size() < kDataPrefix || block.size() != announced) {
    damage = which + "length";
  } else if (backup.memory.size() + block.size() > kLargestBackup) {
    damage = "more than 1 MiB";
  } else {
    backup.memory.insert(backup.memory.end(), block.begin(), block.end());
  }
  return Send(link, tilink::kCmdAck);
}

// The list's last EOT acknowledged: it is in.
bool ListArrived(tilink::Link& link, TransferReport& report, bool checksumsHold) {
  if (!Send(link, tilink::kCmdAck)) return false;
  report.Arrived(checksumsHold);
  return true;
}

void AddEntries(std::span<const uint8_t> bytes, std::string& folder,
                std::vector<CalculatorEntry>& entries) {
  for (; bytes.size() >= kEntrySize; bytes = bytes.subspan(kEntrySize)) {
    CalculatorEntry entry;
    const auto name = bytes.first(8);
    entry.name.assign(name.begin(), std::find(name.begin(), name.end(), 0));
    entry.type = bytes[kEntryTypeAt];
    entry.attribute = bytes[kEntryAttrAt];
    entry.size = Little32(bytes.subspan(kEntrySizeAt));
    if (entry.isFolder()) folder = entry.name;
    else entry.folder = folder;
    entries.push_back(std::move(entry));
  }
}

// REQ for the backup, then each block as a VAR and its DATA, to the EOT.
BackupReceipt ReceiveBackupBlocks(tilink::Link& link, Backup& backup, TransferReport& report) {
  backup = Backup{};
  if (!Send(link, tilink::kCmdReq, SizeTypeName(0, kBackupType, kBackupRequestName))) return {};
  if (!Expect(link, tilink::kCmdAck)) return {};
  std::string damage;
  for (size_t blocks = 0;;) {
    Answer var;
    if (!Read(link, var) || !Send(link, tilink::kCmdAck)) return {false, damage};
    if (var.command == tilink::kCmdEot) return {damage.empty(), damage};
    if (var.command != tilink::kCmdVar || !ReceiveBackupBlock(link, var, ++blocks, backup, damage)) return {};
    // Every block is checked as it comes: one bad block spoils the image,
    // and the rest is not taken.
    if (damage.empty()) report.Progress("Receiving", kBackupName, backup.memory.size(), 0, blocks);
  }
}

// VAR of the whole, then each block of 1 KB as VAR, CTS and DATA, then EOT.
bool SendBackupBlocks(tilink::Link& link, const Backup& backup, TransferReport& report) {
  const auto& memory = backup.memory;
  if (!Send(link, tilink::kCmdVar, SizeTypeName(static_cast<uint32_t>(memory.size()), kBackupType, backup.romVersion))) return false;
  if (!Expect(link, tilink::kCmdAck)) return false;
  size_t blocks = 0;
  for (size_t at = 0; at < memory.size(); at += kRestoreBlock) {
    const auto block = std::span(memory).subspan(at, std::min(kRestoreBlock, memory.size() - at));
    if (!Send(link, tilink::kCmdVar, SizeTypeName(static_cast<uint32_t>(block.size()), kBackupType, backup.romVersion))) return false;
    if (!Expect(link, tilink::kCmdAck) || !Expect(link, tilink::kCmdCts) || !Send(link, tilink::kCmdAck)) return false;
    if (!Send(link, tilink::kCmdData, block) || !Expect(link, tilink::kCmdAck)) return false;
    report.Progress("Sending", kBackupName, at + block.size(), memory.size(), ++blocks);
  }
  return Send(link, tilink::kCmdEot);
}

// The TI-92's list: one VAR, then a DATA of entries after each CTS, CNT
// between them and EOT after the last.
bool ReadTi92List(tilink::Link& link, std::vector<CalculatorEntry>& entries, TransferReport& report) {
  entries.clear();
  if (!Send(link, tilink::kCmdReq, SizeTypeName(0, kListRequestType, ""))) return false;
  if (!Expect(link, tilink::kCmdAck) || !Expect(link, tilink::kCmdVar)) return false;
  std::string folder;
  bool checksumsHold = true;
  for (uint64_t bytes = 0;;) {
    Answer data, next;
    if (!Send(link, tilink::kCmdAck) || !Send(link, tilink::kCmdCts)) return false;
    if (!Read(link, data)) return false;
    if (data.command == tilink::kCmdAck && !Read(link, data)) return false;
    // An empty calculator has no entry to send and ends at once; its EOT is
    // acknowledged like any other, or the next transfer meets it.
    if (data.command == tilink::kCmdEot) return ListArrived(link, report, checksumsHold);
    if (data.command != tilink::kCmdData) return false;
    if (data.data.size() > kDataPrefix) AddEntries(std::span(data.data).subspan(kDataPrefix), folder, entries);
    checksumsHold = checksumsHold && data.checksumOk;
    bytes += data.data.size();
    report.Progress("Receiving", kListName, bytes, 0, entries.size());
    if (!Send(link, tilink::kCmdAck) || !Read(link, next)) return false;
    if (next.command == tilink::kCmdEot) return ListArrived(link, report, checksumsHold);
    if (next.command != tilink::kCmdCnt) return false;
  }
}

}  // namespace

std::optional<uint8_t> CalculatorAnswers(tilink::Link& link, TransferReport& report) {
  BeginRequest(link, report);
  Answer ack;
  if (!EndRequest(link, report, Send(link, tilink::kCmdRdy) && Expect(link, tilink::kCmdAck, ack))) return std::nullopt;
  return ack.machineId;
}

BackupReceipt ReceiveBackup(tilink::Link& link, Backup& backup, TransferReport& report) {
  BeginRequest(link, report);
  report.Started(kBackupName, 0);  // its size is known at its end
  BackupReceipt receipt = ReceiveBackupBlocks(link, backup, report);
  if (!receipt.damage.empty()) report.Damaged(kBackupName, receipt.damage);
  else if (receipt) report.Arrived(true);
  EndRequest(link, report, receipt.whole, TransferEnd::kDone);
  return receipt;
}

bool SendBackup(tilink::Link& link, const Backup& backup, TransferReport& report) {
  BeginRequest(link, report);
  report.Started(kBackupName, backup.memory.size());
  const bool sent = SendBackupBlocks(link, backup, report);
  if (sent) report.Sent(kBackupName, backup.memory.size());
  return EndRequest(link, report, sent);
}

bool CaptureScreen(tilink::Link& link, std::vector<uint8_t>& pixels, bool& checksumOk, TransferReport& report) {
  BeginRequest(link, report);
  report.Started(kScreenName, kScreenBytes);
  Answer data;
  if (!Send(link, tilink::kCmdScr) || !Expect(link, tilink::kCmdAck) || !Expect(link, tilink::kCmdData, data))
    return EndRequest(link, report, false);
  checksumOk = data.checksumOk;
  pixels = data.data;
  pixels.resize(kScreenBytes);  // a short answer leaves the rest light
  report.Arrived(checksumOk);
  return EndRequest(link, report, Send(link, tilink::kCmdAck));
}

bool ReadVariableList(tilink::Link& link, std::vector<CalculatorEntry>& entries, TransferReport& report) {
  BeginRequest(link, report);
  report.Started(kListName, 0);
  const bool read = ti92::FactsOf(link.calculator).listsInTwoSteps ? ReadFolderLists(link, entries, report)
                                                                   : ReadTi92List(link, entries, report);
  return EndRequest(link, report, read);
}

bool FetchVariable(tilink::Link& link, uint8_t type, const std::string& fullName, FetchedVariable& fetched,
                   TransferReport& report) {
  fetched = FetchedVariable{};
  Answer ack, var, data;
  if (!Send(link, tilink::kCmdReq, SizeTypeName(0, type, fullName)) || !Expect(link, tilink::kCmdAck, ack)) return false;
  if (ack.length != 0) return true;  // the calculator has no such variable
  if (!Expect(link, tilink::kCmdVar, var) || !Send(link, tilink::kCmdAck) || !Send(link, tilink::kCmdCts)) return false;
  report.Started(fullName, ParseVarData(var.data).variableSize);
  if (!Expect(link, tilink::kCmdAck) || !Expect(link, tilink::kCmdData, data) || !Send(link, tilink::kCmdAck)) return false;
  report.Arrived(data.checksumOk);
  if (!Expect(link, tilink::kCmdEot) || !Send(link, tilink::kCmdAck)) return false;
  fetched.found = true;
  fetched.varData = std::move(var.data);
  fetched.checksumOk = data.checksumOk;
  fetched.dataAndChecksum = std::move(data.data);
  ti92::AppendLittleEndian(fetched.dataAndChecksum, data.checksum, 2);
  return true;
}

bool GetVariable(tilink::Link& link, uint8_t type, const std::string& fullName, FetchedVariable& fetched,
                 TransferReport& report) {
  BeginRequest(link, report);
  const bool asked = FetchVariable(link, type, fullName, fetched, report);
  return EndRequest(link, report, asked, fetched.found ? TransferEnd::kDone : TransferEnd::kRefused);
}

}  // namespace transfer

/*
 * Runs the packet exchanges of the newer models and finds out which model is on the link. The
 * probe leaves its result in link.calculator and link.probed; the list, backup and Flash exchanges
 * use the link as it stands, so the model has to be settled before them. ReadFolderLists runs one
 * ListStep for the folders and one more for each folder, and the group backup passes the entries
 * it gives to FetchVariable. An exchange ends at its first failed step.
 */
#include "transfer/family_requests.h"

#include <algorithm>

#include "ti92/link_commands.h"
#include "ti92/little_endian.h"
#include "tilink/packets.h"
#include "transfer/family_packets.h"
#include "transfer/receive_common.h"
#include "transfer/request_exchange.h"

namespace transfer {

namespace {


// RDY with `id`; the machine id of the ACK, or none when none came.
std::optional<uint8_t> ReadyAnswer(tilink::Link& link, uint8_t id) {
  // The packet is put together here because its id is the one being tried, not the one of the
  // model the link is set to.
  const uint8_t rdy[] = {id, ti92::kCmdRdy, 0, 0};
  link.PutBlock(sizeof rdy, rdy);
  std::vector<uint8_t> ack;
  if (link.stopped() || !ReceiveBytes(link, ack, 0, 4) || ack[1] != ti92::kCmdAck) return std::nullopt;
  return ack[0];
}

// VER, CTS, the answer's DATA, ACK: the model it names.
std::optional<ti92::Model> AskVersion(tilink::Link& link) {
  Answer data;
  if (!Send(link, ti92::kCmdVer) || !Expect(link, ti92::kCmdAck)) return std::nullopt;
  if (!Send(link, ti92::kCmdCts) || !Expect(link, ti92::kCmdAck) || !Expect(link, ti92::kCmdData, data)) return std::nullopt;
  if (!Send(link, ti92::kCmdAck)) return std::nullopt;
  return ti92::ModelOfVersionAnswer(data.data);
}

// One list request and its answer: ACK, VAR; ACK, CTS; ACK, DATA; ACK; EOT; ACK.
bool ListStep(tilink::Link& link, std::string_view folder, Answer& data) {
  if (!Send(link, ti92::kCmdReq, ListRequestData(folder))) return false;
  if (!Expect(link, ti92::kCmdAck) || !Expect(link, ti92::kCmdVar)) return false;
  if (!Send(link, ti92::kCmdAck) || !Send(link, ti92::kCmdCts)) return false;
  // A bad checksum does not end the step: it stays in data.checksumOk for the caller to weigh.
  if (!Expect(link, ti92::kCmdAck) || !Expect(link, ti92::kCmdData, data) || !Send(link, ti92::kCmdAck)) return false;
  return Expect(link, ti92::kCmdEot) && Send(link, ti92::kCmdAck);
}

// One DATA of a Flash block: a full block's length field is 0, and the
// link moves at most 65,535 bytes at a time.
bool SendFlashBlock(tilink::Link& link, std::span<const uint8_t> block) {
  std::vector<uint8_t> header = {link.ids().toCalculator, ti92::kCmdData, 0, 0};
  // Only the low 16 bits fit the field: 65,536 is 0x10000 and leaves 0, while a last block of
  // 34,464 bytes keeps its own length.
  ti92::PutLittleEndian(&header[2], static_cast<uint32_t>(block.size()), 2);
  link.PutBlock(4, header.data());
  // A full block goes out as two pieces of 32,768 bytes, since 65,536 cast to uint16_t would be 0.
  // A stop between the pieces ends the loop.
  for (size_t at = 0; at < block.size() && !link.stopped(); at += 0x8000) {
    const size_t count = std::min<size_t>(0x8000, block.size() - at);
    link.PutBlock(static_cast<uint16_t>(count), block.data() + at);
  }
  std::vector<uint8_t> sum;
  // The sum covers the whole block, not each piece, because the pieces form one DATA packet.
  ti92::AppendLittleEndian(sum, tilink::Checksum(block.data(), block.size()), 2);
  link.PutBlock(2, sum.data());
  return !link.stopped();
}

// The list read quietly, then each variable of it fetched by name.
bool FetchEveryVariable(tilink::Link& link, std::vector<GroupMember>& members, TransferReport& report) {
  members.clear();
  std::vector<CalculatorEntry> entries;
  // This report takes the list's counts and its arrival, so the caller's report hears only of the
  // variables.
  TransferReport quiet;
  if (!ReadFolderLists(link, entries, quiet)) return false;
  uint64_t bytes = 0;
  for (const CalculatorEntry& entry : entries) {
    if (entry.isFolder() || entry.type == ti92::kFlashAppType) continue;
    FetchedVariable fetched;
    // FetchVariable and not GetVariable: the whole backup is one request, begun and ended once by
    // ReceiveAllVariables. A failure here leaves the members fetched so far in the vector.
    if (!FetchVariable(link, entry.type, entry.folder + "\\" + entry.name, fetched, report)) return false;
    if (!fetched.found) continue;  // gone since the list
    members.push_back({entry.folder, entry.name, entry.type, std::move(fetched.dataAndChecksum)});
    // Counted from the stored member, as fetched has been moved from; the two checksum bytes are
    // included.
    bytes += members.back().block.size();
    report.Progress("Receiving", kBackupName, bytes, 0, members.size());
  }
  return true;
}

bool SendFlashBlocks(tilink::Link& link, const ti92::FlashFile& app, TransferReport& report) {
  if (!Send(link, ti92::kCmdRts, FlashRequestData(app))) return false;
  const std::span<const uint8_t> data = app.data;
  // The end is tested after a block is sent, so an application without data still sends one empty
  // DATA. With 100,000 bytes the blocks are 65,536 and 34,464, with a single CNT between them.
  for (size_t at = 0, blocks = 0;;) {
    const auto block = data.subspan(at, std::min(ti92::kFlashBlock, data.size() - at));
    if (!Expect(link, ti92::kCmdAck) || !Expect(link, ti92::kCmdCts) || !Send(link, ti92::kCmdAck)) return false;
    if (!SendFlashBlock(link, block) || !Expect(link, ti92::kCmdAck)) return false;
    at += block.size();
    report.Progress("Sending", app.name, at, data.size(), ++blocks);
    if (at >= data.size()) break;
    if (!Send(link, ti92::kCmdCnt)) return false;
  }
  return Send(link, ti92::kCmdEot) && Expect(link, ti92::kCmdAck);
}

// The probe itself: RDY with each id in turn, then VER.
std::optional<ti92::Model> FindModel(tilink::Link& link) {
  // The short wait is for the first RDY alone; the old limit is back before anything else is
  // asked.
  const auto limit = link.cancel().waitLimit();
  link.SetTimeout(kProbeWait);
  std::optional<uint8_t> id = ReadyAnswer(link, ti92::kMachinePcNewer);
  link.SetTimeout(limit);
  // Only silence leads to the second try. After a key or a wrong answer the probe gives up.
  if (!id && link.cancel().reason() == platform::CancelReason::kTimeout) {
    // The timeout has stopped the link, and ReadyAnswer gives none on a stopped link, so the stop
    // must be cleared before asking again.
    link.ClearStop();
    link.Reset();
    id = ReadyAnswer(link, ti92::FactsOf(ti92::Model::kTi92).pcId);
  }
  if (!id) return std::nullopt;
  std::optional<ti92::Model> model = ti92::ModelOfCalculatorId(*id);
  if (!model) return std::nullopt;
  // Set before VER is sent, so that AskVersion already talks to the family that answered; its
  // answer may then refine the model.
  link.calculator = *model;
  if (*model == ti92::Model::kTi92) return model;
  model = AskVersion(link);
  if (model) link.calculator = *model;
  return model;
}

}  // namespace

std::optional<ti92::Model> ProbeModel(tilink::Link& link) {
  // A probe that finds nothing also overwrites the earlier result, and FollowCalculatorId then no
  // longer assumes a Voyage 200.
  link.probed = FindModel(link);
  return link.probed;
}

bool ChooseModel(tilink::Link& link) {
  // A fixed choice is taken without sending a packet, so true does not mean that a calculator
  // answered.
  if (link.choice.model) {
    link.calculator = *link.choice.model;
    return true;
  }
  const bool found = ProbeModel(link).has_value();
  if (!found) link.ClearStop();
  return found;
}

void FollowCalculatorId(tilink::Link& link, uint8_t id) {
  // Only VER tells a Voyage 200 from a 92 Plus: under Automatic the probe's
  // answer holds for the rest of the run.
  if (link.choice.automatic() && id == ti92::kMachineTi92Plus && link.probed == ti92::Model::kVoyage200) {
    link.calculator = ti92::Model::kVoyage200;
    return;
  }
  const std::optional<ti92::Model> model = ti92::ModelOfCalculatorId(id);
  // The model is left alone when it already has this id; otherwise a link set to Voyage 200 would
  // fall back to the model the id alone names.
  if (model && ti92::FactsOf(link.calculator).calculatorId != id) link.calculator = *model;
}

bool ReadFolderLists(tilink::Link& link, std::vector<CalculatorEntry>& entries, TransferReport& report) {
  entries.clear();
  const ti92::ModelFacts& facts = ti92::FactsOf(link.calculator);
  Answer data;
  if (!ListStep(link, "", data)) return false;
  bool checksumsHold = data.checksumOk;
  uint64_t bytes = data.data.size();
  for (const CalculatorEntry& folder : ListEntries(data.data, facts, "")) {
    if (!folder.isFolder()) continue;
    // This overwrites the data of the folder list, which is fine because the loop runs over
    // entries already copied out of it.
    if (!ListStep(link, folder.name, data)) return false;
    std::vector<CalculatorEntry> inFolder = ListEntries(data.data, facts, folder.name);
    entries.push_back(folder);
    // Without this the folder would be listed twice, as its entry from the first list was just
    // added.
    if (!inFolder.empty()) inFolder.erase(inFolder.begin());  // the folder's own entry
    entries.insert(entries.end(), inFolder.begin(), inFolder.end());
    checksumsHold = checksumsHold && data.checksumOk;
    bytes += data.data.size();
    report.Progress("Receiving", kListName, bytes, 0, entries.size());
  }
  // Told once for all the steps: one bad checksum in any of them makes the whole list arrive as
  // damaged, yet it is still returned.
  report.Arrived(checksumsHold);
  return true;
}

bool ReceiveAllVariables(tilink::Link& link, std::vector<GroupMember>& members, TransferReport& report) {
  BeginRequest(link, report);
  report.Started(kBackupName, 0);
  return EndRequest(link, report, FetchEveryVariable(link, members, report));
}

bool SendFlashApp(tilink::Link& link, const ti92::FlashFile& app, TransferReport& report) {
  BeginRequest(link, report);
  report.Started(app.name, app.data.size());
  const bool sent = SendFlashBlocks(link, app, report);
  if (sent) report.Sent(app.name, app.data.size());
  return EndRequest(link, report, sent);
}

std::string GroupBackupLine(ti92::Model model, size_t variables, const std::string& fileName) {
  return std::string("The ") + ti92::FactsOf(model).name + " has no memory image; its " + std::to_string(variables) +
         (variables == 1 ? " variable is in " : " variables are in ") + fileName;
}

}  // namespace transfer

#include "transfer/recorded_transfer.h"

#include <optional>

#include "tilink/packets.h"

namespace transfer {

namespace {

constexpr size_t kHeader = 4;
constexpr size_t kAckAndDataHeader = 8;

class RecordReader {
 public:
  explicit RecordReader(std::span<const uint8_t> file) : file_(file) {}

  bool AtEnd() const { return at_ == file_.size(); }
  bool cut() const { return cut_; }

  // The next record's bytes; nothing at the end of the file or when the
  // file ends inside the record.
  std::optional<std::span<const uint8_t>> Next() {
    if (file_.size() - at_ < 2) return Fail();
    const size_t length = file_[at_] | file_[at_ + 1] << 8;
    if (file_.size() - at_ - 2 < length) return Fail();
    std::span<const uint8_t> record = file_.subspan(at_ + 2, length);
    at_ += 2 + length;
    return record;
  }

 private:
  std::nullopt_t Fail() {
    cut_ = !AtEnd();
    at_ = file_.size();
    return std::nullopt;
  }

  std::span<const uint8_t> file_;
  size_t at_ = 0;
  bool cut_ = false;
};

bool IsEot(std::span<const uint8_t> record) { return record.size() == kHeader && record[1] == tilink::kCmdEot; }

// A VAR record holds the packet's header, data and checksum, cut to the
// name; its data is what the header's length announces, as far as kept.
VarAnnouncement AnnouncementOf(std::span<const uint8_t> record) {
  if (record.size() < kHeader) return {};
  const std::span<const uint8_t> rest = record.subspan(kHeader);
  return ParseVarData(rest.first(std::min<size_t>(HeaderLength(record), rest.size())));
}

}  // namespace

RecordedTransfer ReadRecordedTransfer(std::span<const uint8_t> file) {
  RecordedTransfer transfer;
  RecordReader records(file);
  while (!records.AtEnd()) {
    const auto var = records.Next();
    if (!var || IsEot(*var)) break;
    const auto empty = records.Next();  // where the calculator's clear-to-send was awaited
    const auto data = empty ? records.Next() : std::nullopt;
    if (!data) break;
    const std::span<const uint8_t> block = data->subspan(std::min(data->size(), kAckAndDataHeader));
    const VarAnnouncement announced = AnnouncementOf(*var);
    if (transfer.variables.empty() && !var->empty()) transfer.model = ti92::ModelOfCalculatorId((*var)[0]);
    if (announced.variableSize > kVariableSizeMax && !transfer.oversized) transfer.oversized = announced;
    transfer.variables.push_back({announced, std::vector<uint8_t>(block.begin(), block.end())});
  }
  transfer.whole = !records.cut();
  return transfer;
}

}  // namespace transfer

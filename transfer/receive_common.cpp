#include "transfer/receive_common.h"

#include <algorithm>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "tilink/port_label.h"
#include "platform/console.h"

namespace transfer {

namespace {
// Offsets in a VAR packet's data.
constexpr size_t kSizeAt = 0, kTypeAt = 4, kNameLengthAt = 5, kNameAt = 6;
constexpr size_t kCountedPiece = 1024;  // often enough for the status row
}  // namespace

void DrawReceivingWindow() {
  kit::OpenBox(kit::boxes::kReceiving, kit::palette::kNotice);
  kit::SetColors(kit::palette::kPlain);
  platform::WriteText("                         RECEIVING");
  platform::NewLine();
  platform::MoveCursor(1, 15);
  platform::WriteText("                     Press a key to Quit ");
  platform::SetWindow(12, 9, 67, 18);
}

bool ReceiveBytes(tilink::Link& link, std::vector<uint8_t>& bytes, size_t offset, size_t count,
                  const ByteCounter& counter) {
  if (bytes.size() < offset + count) bytes.resize(offset + count);
  const size_t pieceMax = counter ? kCountedPiece : tilink::kLargestBlock;
  for (size_t done = 0; done < count;) {
    size_t piece = std::min(count - done, pieceMax);
    link.GetBlock(static_cast<uint16_t>(piece), 0, bytes.data() + offset + done);
    if (link.stopped()) return false;
    done += piece;
    if (counter) counter(done);
  }
  return true;
}

ReceiveReport::ReceiveReport(const tilink::Link& link) : link_(link) {
  kit::ShowWaiting(tilink::PortLabel(link.port.number));
}

ByteCounter ReceiveReport::Counter(const std::string& name, size_t total) const {
  return [name, total](size_t done) {
    kit::ShowProgress("Receiving", name, static_cast<uint32_t>(done), static_cast<uint32_t>(total));
  };
}

void ReceiveReport::Finish(const std::string& into) const {
  const size_t count = names_.size();
  std::string line;
  if (link_.stopped() && count == 0) {
    line = "Stopped by a key before any variable arrived";
  } else {
    line = link_.stopped() ? "Stopped by a key after " : "Received ";
    line += std::to_string(count) + (count == 1 ? " variable" : " variables");
    if (!into.empty()) line += " into " + into;
    for (size_t i = 0; i < count; ++i) line += (i == 0 ? ": " : ", ") + names_[i];
  }
  kit::ShowFinal(line);
}

uint16_t HeaderLength(std::span<const uint8_t> header) {
  return static_cast<uint16_t>(header[2] | header[3] << 8);
}

VarAnnouncement ParseVarData(std::span<const uint8_t> data) {
  auto at = [&](size_t i) -> uint8_t { return i < data.size() ? data[i] : 0; };
  VarAnnouncement var;
  for (size_t i = 0; i < 4; ++i) var.variableSize |= static_cast<uint32_t>(at(kSizeAt + i)) << (8 * i);
  var.type = at(kTypeAt);
  size_t arrived = data.size() > kNameAt ? data.size() - kNameAt : 0;
  size_t length = std::min<size_t>(at(kNameLengthAt), arrived);
  if (length > 0) var.fullName.assign(data.begin() + kNameAt, data.begin() + kNameAt + length);
  return var;
}

bool ChecksumHolds(std::span<const uint8_t> dataAndChecksum) {
  if (dataAndChecksum.size() < 2) return false;
  size_t length = dataAndChecksum.size() - 2;
  uint16_t received = static_cast<uint16_t>(dataAndChecksum[length] | dataAndChecksum[length + 1] << 8);
  return tilink::Checksum(dataAndChecksum.data(), length) == received;
}

void ListName(std::string_view name) { platform::WriteText(name); }

void ListFileName(std::string_view fileName) { platform::WriteUtf8(fileName); }

void EndListedName(bool checksumsHold) {
  // The bytes are kept as they came all the same; the mark only tells.
  if (!checksumsHold) platform::WriteText(" (checksum error)");
  platform::NewLine();
}

}  // namespace transfer

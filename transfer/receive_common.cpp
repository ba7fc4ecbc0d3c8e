#include "transfer/receive_common.h"

#include <algorithm>

#include "tilink/link.h"
#include "tilink/packets.h"

namespace transfer {

namespace {
// Offsets in a VAR packet's data.
constexpr size_t kSizeAt = 0, kTypeAt = 4, kNameLengthAt = 5, kNameAt = 6;
constexpr size_t kCountedPiece = 1024;  // often enough for the status row
}  // namespace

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

}  // namespace transfer

// Bytes a byte-stream driver holds back to hand its device in one go: a
// send that goes byte by byte then costs one write or one bulk transfer per
// few thousand bytes, not one per byte. The driver sends what it holds
// before it reads (the calculator answers only what it has been sent), at
// the end of every block, and whenever it holds kGatherLimit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tilink {

class OutgoingBytes {
 public:
  static constexpr size_t kGatherLimit = 4096;

  // True once the bytes held reach the limit.
  bool Add(uint8_t byte) {
    bytes_.push_back(byte);
    return bytes_.size() >= kGatherLimit;
  }
  void Add(const uint8_t* bytes, size_t count) { bytes_.insert(bytes_.end(), bytes, bytes + count); }
  const uint8_t* data() const { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  void Clear() { bytes_.clear(); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace tilink

#include "transfer/byte_source.h"

#include <string>

namespace transfer {

uint8_t MemorySource::ReadByte() {
  if (position_ >= bytes_.size()) throw ParseError("the bytes end at " + std::to_string(bytes_.size()));
  return bytes_[position_++];
}

}  // namespace transfer

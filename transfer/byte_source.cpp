#include "transfer/byte_source.h"

#include "platform/console.h"
#include "platform/program_exit.h"

namespace transfer {

uint8_t MemorySource::ReadByte() {
  if (position_ >= bytes_.size()) throw platform::RuntimeError(platform::kErrorShortRead, "memory");
  return bytes_[position_++];
}

void WarnOnConsole(std::string_view warning) {
  platform::WriteText(warning);
  platform::NewLine();
}

}  // namespace transfer

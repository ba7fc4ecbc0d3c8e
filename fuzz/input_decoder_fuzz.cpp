// Terminal input decoding: any bytes, split anywhere, give the same events
// as when they arrive in one read, and never leave the decoder stuck.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/input_decoder.h"

namespace {

bool Same(const platform::InputEvent& a, const platform::InputEvent& b) {
  if (a.type != b.type) return false;
  if (a.type == platform::InputEvent::kMouse)
    return a.mouse.action == b.mouse.action && a.mouse.x == b.mouse.x && a.mouse.y == b.mouse.y &&
           a.mouse.buttons == b.mouse.buttons;
  return a.key.code == b.key.code && a.key.shift == b.key.shift;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t split = data[0] % 7 + 1;  // bytes per read in the second pass
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  platform::InputDecoder whole, pieces;
  std::vector<platform::InputEvent> a, b;
  whole.Feed(bytes, 0, a);
  for (size_t at = 0; at < bytes.size(); at += split) pieces.Feed(bytes.substr(at, split), 0, b);
  if (a.size() != b.size()) std::abort();
  for (size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i])) std::abort();
  whole.Flush(a);
  if (whole.pending()) std::abort();
  return 0;
}

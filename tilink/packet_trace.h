// One readable line per packet crossing the cable, either way, for
// following a transfer in a log:
//   12:04:31.207 PC->TI VAR size=300 type=0x12 name=main\prog1
// The link operations feed it every byte that crossed; it cuts them into
// packets by their headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tilink {

// The line for one packet (its first bytes, or all of it), without a time.
std::string DescribePacket(const std::vector<uint8_t>& packet, bool fromPc);

class PacketTrace {
 public:
  using Sink = std::function<void(const std::string& line)>;
  // Each line goes to `sink` (none: tracing is off).
  void SetSink(Sink sink);
  bool on() const { return static_cast<bool>(sink_); }

  void Sent(const uint8_t* bytes, size_t count);
  void Received(const uint8_t* bytes, size_t count);
  // Logs the packets cut short (a transfer ended, the cable was reset).
  void Flush();

 private:
  struct Assembly {
    std::vector<uint8_t> bytes;
    size_t expected = 4;  // the header until its length is known
  };
  void Feed(Assembly& packet, bool fromPc, const uint8_t* bytes, size_t count);
  void Emit(Assembly& packet, bool fromPc);

  Sink sink_;
  Assembly fromPc_, toPc_;
};

}  // namespace tilink

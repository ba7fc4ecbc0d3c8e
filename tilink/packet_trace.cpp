#include "tilink/packet_trace.h"

#include <algorithm>
#include <cstdio>

#include "ti92/link_commands.h"

namespace tilink {

namespace {

std::string Hex(unsigned value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*X", digits, value & 0xFFFF);
  return text;
}

// The calculator's name bytes as printable ASCII: a control or non-ASCII
// byte becomes \xNN, so a name can neither end a trace line nor fake one.
std::string PrintableName(const uint8_t* begin, const uint8_t* end) {
  std::string text;
  for (const uint8_t* at = begin; at != end; ++at) {
    if (*at >= 0x20 && *at < 0x7F) text += static_cast<char>(*at);
    else text += "\\x" + Hex(*at, 2);
  }
  return text;
}

// What the data of a VAR packet announces, as far as it is there.
std::string VarDetails(const std::vector<uint8_t>& packet) {
  if (packet.size() < 10) return " (short)";
  const unsigned size = packet[4] | packet[5] << 8 | packet[6] << 16 | unsigned{packet[7]} << 24;
  const size_t nameEnd = std::min(packet.size(), size_t{10} + packet[9]);
  return " size=" + std::to_string(size) + " type=0x" + Hex(packet[8], 2) + " name=" +
         PrintableName(packet.data() + 10, packet.data() + nameEnd);
}

// A packet's whole size once its header is in: data packets carry their
// data and a checksum; a command not in the table is taken to carry data
// when its length says so.
size_t PacketSize(const std::vector<uint8_t>& header) {
  const uint8_t command = header[1];
  const size_t length = header[2] | header[3] << 8;
  if (command == ti92::kCmdKey) return 4;
  const ti92::LinkCommand* known = ti92::FindLinkCommand(command);
  const bool data = known ? known->carriesData : length != 0;
  return data ? 4 + length + 2 : 4;
}

}  // namespace

std::string DescribePacket(const std::vector<uint8_t>& packet, bool fromPc) {
  std::string line = fromPc ? "PC->TI " : "TI->PC ";
  if (packet.size() < 4) return line + "bytes=" + std::to_string(packet.size());
  const uint8_t command = packet[1];
  const unsigned length = packet[2] | packet[3] << 8;
  const ti92::LinkCommand* known = ti92::FindLinkCommand(command);
  line += known ? known->name : "cmd=0x" + Hex(command, 2);
  if (command == ti92::kCmdVar) return line + VarDetails(packet);
  if (command == ti92::kCmdKey) return line + " key=0x" + Hex(length, 4);
  if (length != 0) line += " length=" + std::to_string(length);
  return line;
}

void PacketTrace::SetSink(Sink sink) {
  sink_ = std::move(sink);
  fromPc_ = {};
  toPc_ = {};
}

void PacketTrace::Sent(const uint8_t* bytes, size_t count) {
  if (sink_) Feed(fromPc_, true, bytes, count);
}

void PacketTrace::Received(const uint8_t* bytes, size_t count) {
  if (sink_) Feed(toPc_, false, bytes, count);
}

void PacketTrace::Flush() {
  if (!sink_) return;
  if (!fromPc_.bytes.empty()) Emit(fromPc_, true);
  if (!toPc_.bytes.empty()) Emit(toPc_, false);
}

void PacketTrace::Feed(Assembly& packet, bool fromPc, const uint8_t* bytes, size_t count) {
  while (count > 0) {
    const size_t take = std::min(count, packet.expected - packet.bytes.size());
    packet.bytes.insert(packet.bytes.end(), bytes, bytes + take);
    bytes += take;
    count -= take;
    if (packet.bytes.size() == 4 && packet.expected == 4) packet.expected = PacketSize(packet.bytes);
    if (packet.bytes.size() == packet.expected) Emit(packet, fromPc);
  }
}

void PacketTrace::Emit(Assembly& packet, bool fromPc) {
  sink_(DescribePacket(packet.bytes, fromPc));
  packet = {};
}

}  // namespace tilink

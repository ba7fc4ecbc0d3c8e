// Packets as a calculator (or a hostile one) sends them, for raw streams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "sim/packet_bytes.h"
#include "sim/virtual_ti92.h"

namespace testing_support {

// A VAR packet for fullName; nameLength overrides the name-length byte.
inline std::vector<uint8_t> RawVar(const std::string& fullName, uint8_t type, uint32_t size,
                                   int nameLength = -1) {
  std::vector<uint8_t> data{static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                            static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24), type,
                            static_cast<uint8_t>(nameLength < 0 ? fullName.size() : nameLength)};
  for (char c : fullName) data.push_back(static_cast<uint8_t>(c));  // GCC 12 warns falsely about insert here
  return sim::MakePacket(ti92::kCmdVar, data);
}

// A DATA packet: 4 zero bytes, then the contents.
inline std::vector<uint8_t> RawData(const std::vector<uint8_t>& contents) {
  return sim::MakePacket(ti92::kCmdData, Cat({Zeros(4), contents}));
}

inline std::vector<uint8_t> RawAck() { return sim::MakePacket(ti92::kCmdAck, {}); }
inline std::vector<uint8_t> RawEot() { return sim::MakePacket(ti92::kCmdEot, {}); }

// What a calculator says, turn by turn: each turn starts once the PC has
// finished its answer and listens (on a two-wire cable both ends cannot
// talk at once).
using Turns = std::vector<std::vector<uint8_t>>;

inline void Say(sim::VirtualTi92& calc, const Turns& turns) {
  for (const auto& turn : turns) calc.SendRaw(turn);
}

// One whole variable: VAR, then (after the PC's ACK and CTS) the
// acknowledgement and the DATA packet.
inline Turns RawVariable(const std::string& fullName, uint8_t type,
                         const std::vector<uint8_t>& contents) {
  return {RawVar(fullName, type, static_cast<uint32_t>(contents.size())),
          Cat({RawAck(), RawData(contents)})};
}

inline Turns Then(Turns first, const Turns& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline std::vector<uint8_t> Counting(size_t count) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  return bytes;
}

}  // namespace testing_support

// Grouped and '@' file images built from their parts, for the sends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/raw_packets.h"
#include "sim/variable.h"

namespace testing_support {

// One record of a grouped file: a 16-bit length, low byte first, then the bytes.
inline std::vector<uint8_t> Record(const std::vector<uint8_t>& bytes) {
  return Cat({{static_cast<uint8_t>(bytes.size()), static_cast<uint8_t>(bytes.size() >> 8)}, bytes});
}

// The grouped file a receive of these variables writes.
inline std::vector<uint8_t> Recording(const std::vector<sim::Variable>& vars) {
  std::vector<uint8_t> out;
  for (const sim::Variable& v : vars) {
    std::vector<uint8_t> var = RawVar(v.folder + "\\" + v.name, v.type, static_cast<uint32_t>(v.contents.size()));
    out = Cat({out, Record(var), Record({}), Record(Cat({RawAck(), RawData(v.contents)}))});
  }
  return Cat({out, Record(RawEot())});
}

// An '@' file: a 58-byte header, then records of type, name, one byte,
// big-endian size, contents and a 4-byte trailer.
inline std::vector<uint8_t> AtRecord(uint8_t type, const std::string& name, const std::vector<uint8_t>& contents) {
  std::vector<uint8_t> record{type, static_cast<uint8_t>(name.size())};
  record.insert(record.end(), name.begin(), name.end());
  record.push_back(0xCC);
  record.push_back(static_cast<uint8_t>(contents.size() >> 8));
  record.push_back(static_cast<uint8_t>(contents.size()));
  record.insert(record.end(), contents.begin(), contents.end());
  return record;
}
inline const std::vector<uint8_t> kAtHeader(58, 0x40);
inline const std::vector<uint8_t> kGoOn = {0x01, 0x02, 0x03, 0x00};
inline const std::vector<uint8_t> kStop = {0x01, 0x02, 0x03, 0x01};

}  // namespace testing_support

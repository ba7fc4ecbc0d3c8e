// What a grouped file (".92_") recorded of a receive: for each variable its
// VAR packet's announcement and its DATA packet's data and checksum.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ti92/models.h"
#include "transfer/receive_common.h"

namespace transfer {

struct RecordedVariable {
  VarAnnouncement var;
  std::vector<uint8_t> data;  // the DATA packet's data and checksum
};

// The most bytes a TI-92 variable holds: its size is a 16-bit count.
inline constexpr uint32_t kVariableSizeMax = 0xFFFF;

struct RecordedTransfer {
  std::vector<RecordedVariable> variables;
  // The model of the calculator recorded, by its first VAR's machine id;
  // none for an id of no model of the family.
  std::optional<ti92::Model> model;
  // The first variable whose VAR announces more than a variable holds
  // (no file can be made of it, its size would wrap); none when all fit.
  std::optional<VarAnnouncement> oversized;
  // False when the file ends inside a record; the variables recorded whole
  // before that point are still given. A receive stopped by a key leaves
  // whole records and no EOT record, which counts as whole.
  bool whole = true;
};

RecordedTransfer ReadRecordedTransfer(std::span<const uint8_t> file);

}  // namespace transfer

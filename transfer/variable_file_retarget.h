// A variable or group file of one model of the family as another model
// expects it. The layouts are the same on every model (a single-variable
// file is a group of one entry); only the signature differs, and a model
// may lack a type another has.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ti92/models.h"
#include "transfer/byte_source.h"

namespace transfer {

// "zip1: the TI-92 has no variables of type 0x1C", or "" when it has.
std::string MissingTypeWarning(ti92::Model to, std::string_view name, uint8_t type);

// The file with the signature of `to` and every other byte as it was; one
// warning for each variable of a type `to` lacks. Its header's own faults
// are the readers' to tell, not this. A file shorter than its table is a
// short read.
std::vector<uint8_t> RetargetFile(std::span<const uint8_t> file, ti92::Model to, const WarningSink& warn);

}  // namespace transfer

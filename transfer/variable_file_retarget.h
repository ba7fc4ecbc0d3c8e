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
#include "transfer/group_file.h"
#include "transfer/variable_file.h"

namespace transfer {

// "zip1: the TI-92 has no variables of type 0x1C", or "" when it has: a
// text, so the name (the calculator's bytes) is in UTF-8.
std::string MissingTypeWarning(ti92::Model to, std::string_view name, uint8_t type);

// For a file of another model than `to`'s (its signature's), one warning
// for each variable of a type `to` lacks; a file of `to` itself, or of no
// model, is as it always was.
void WarnOfMissingTypes(ti92::Model to, const VariableFileHeader& header, const WarningSink& warn);
void WarnOfMissingTypes(ti92::Model to, const GroupTable& table, const WarningSink& warn);

// The file with the signature of `to` and every other byte as it was; one
// warning for each variable of a type `to` lacks. Its header's own faults
// are the readers' to tell, not this. A file shorter than its table is a
// short read.
std::vector<uint8_t> RetargetFile(std::span<const uint8_t> file, ti92::Model to, const WarningSink& warn);

}  // namespace transfer

// Single-variable files of the TI-92's family, the way the virtual
// calculator keeps its memory on disk: an 82-byte header, then the data
// block (4 zero bytes, the contents, a 16-bit checksum of them). Written
// with the signature and extension of the calculator's model, read with any.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/variable.h"
#include "ti92/models.h"

namespace sim {

std::vector<uint8_t> EncodeVariableFile(const Variable& var, ti92::Model model = ti92::Model::kTi92);
// False when the bytes are not a single-variable file.
bool DecodeVariableFile(const std::vector<uint8_t>& bytes, Variable& var);

// "name.92P" for a variable of folder main, "folder.name.92P" otherwise
// (".89P" for a TI-89's); bytes that cannot stand in a file name become '_'.
std::string VariableFileName(const Variable& var, ti92::Model model = ti92::Model::kTi92);

bool ReadVariableFile(const std::string& path, Variable& var);
// Writes `dir`/VariableFileName(var); false when that fails.
bool WriteVariableFile(const std::string& dir, const Variable& var, ti92::Model model = ti92::Model::kTi92);

}  // namespace sim

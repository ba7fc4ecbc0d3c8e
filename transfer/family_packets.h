// The packets only the newer models of the family take or give: the two
// requests of their variable list, the entries of its answers, and the RTS
// that offers a Flash application.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ti92/flash_file.h"
#include "ti92/models.h"
#include "transfer/calculator_requests.h"

namespace transfer {

// The data of the REQ for the folders (`folder` empty: size field 0x1F000000)
// or for the variables of one folder (0x1B000000), of type 0x1A.
std::vector<uint8_t> ListRequestData(std::string_view folder);

// The entries of a list DATA after its 4 leading bytes: 14 bytes each (name,
// type, attribute, size) and the model's extra bytes; a last entry cut short
// is dropped. Each entry's folder is `folder`.
std::vector<CalculatorEntry> ListEntries(std::span<const uint8_t> data, const ti92::ModelFacts& model,
                                         std::string_view folder);

// The RTS data of a Flash application: size, type, name length, name, 0.
std::vector<uint8_t> FlashRequestData(const ti92::FlashFile& app);

}  // namespace transfer

// Byte translations applied to a text file's bytes before they become a
// TEXT variable: none for a PC text, the character table for an HP-48 text.
#pragma once

#include <array>
#include <cstdint>

namespace text {

using CharTable = std::array<uint8_t, 256>;

// Every byte stands for itself.
const CharTable& IdentityCharTable();
// HP-48 character codes to their TI-92 counterparts; every other byte stands
// for itself, and no byte but 0x0D itself becomes 0x0D.
const CharTable& Hp48CharTable();

}  // namespace text

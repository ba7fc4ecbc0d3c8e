// The type bytes as file letters: prog1 of type 0x12 is prog1.92P on the
// TI-92, prog1.89P on the TI-89. Shared by the program's transfers and the
// virtual calculator.
#pragma once

#include <cstdint>
#include <string>

#include "ti92/models.h"

namespace ti92 {

// The TI-92's file letter of a type byte; '#' for types without a letter of
// their own (0x0F and 0x13 share 'F').
char TypeLetter(uint8_t type);
// The letter on `model`: the TI-92's, and on the newer models also A (a
// figure, 0x0E), Y (zipped, 0x1C), Z (assembly, 0x21) and K (a Flash
// application, 0x24, as its file is named).
char TypeLetter(Model model, uint8_t type);

// Every letter TypeLetter gives, each once, in the order of the first type
// byte that has it; '#' last.
std::string TypeLetters();
std::string TypeLetters(Model model);

}  // namespace ti92

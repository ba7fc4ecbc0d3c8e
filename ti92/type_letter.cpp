#include "ti92/type_letter.h"

namespace ti92 {

char TypeLetter(uint8_t type) {
  switch (type) {
    case 0x00: return 'E';
    case 0x04: return 'L';
    case 0x06: return 'M';
    case 0x0A: return 'C';
    case 0x0B: return 'T';
    case 0x0C: return 'S';
    case 0x0D: return 'D';
    case 0x0F: return 'F';
    case 0x10: return 'I';
    case 0x12: return 'P';
    case 0x13: return 'F';
    case 0x14: return 'X';
    default: return '#';
  }
}

char TypeLetter(Model model, uint8_t type) {
  if (model == Model::kTi92) return TypeLetter(type);
  switch (type) {
    case 0x0E: return 'A';
    case kZippedType: return 'Y';
    case kAsmType: return 'Z';
    case kFlashAppType: return 'K';
    default: return TypeLetter(type);
  }
}

std::string TypeLetters(Model model) {
  std::string letters;
  for (int type = 0; type < 0x100; ++type) {
    const char letter = TypeLetter(model, static_cast<uint8_t>(type));
    if (letter != '#' && letters.find(letter) == std::string::npos) letters += letter;
  }
  return letters + '#';
}

std::string TypeLetters() { return TypeLetters(Model::kTi92); }

}  // namespace ti92

/*
 * Looks up Alt+letter scan codes in one table, indexed by letter one way and searched the other,
 * and builds the key event for a typed Unicode character.
 */
#include "console/keys.h"

#include "platform/cp437.h"

namespace platform {

namespace {
// Scan codes of the letter keys on the PC keyboard, 'a' to 'z'.
constexpr uint8_t kLetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};
}  // namespace

uint8_t AltLetterScanCode(char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  if (letter < 'a' || letter > 'z') return 0;
  // 'C' has become 'c' by now, index 2, which gives 0x2E.
  return kLetterScanCodes[letter - 'a'];
}

char LetterOfAltScanCode(uint8_t scanCode) {
  for (int i = 0; i < 26; ++i)
    if (kLetterScanCodes[i] == scanCode) return static_cast<char>('a' + i);
  return 0;
}

InputEvent InputEvent::Text(char32_t ch) {
  // ASCII is its own key code, so text stays 0.
  if (ch < 0x80) return Char(static_cast<uint8_t>(ch));
  int byte = UnicodeToCp437(ch);
  InputEvent e = Key(byte >= 0 ? static_cast<uint16_t>(byte) : 0);
  e.key.text = ch;
  return e;
}

}  // namespace platform

#include "console/input_decoder.h"

#include <array>


namespace platform {

namespace {

constexpr uint8_t kEsc = 0x1B;
// Longer than any sequence a terminal sends: a runaway one is dropped whole.
constexpr size_t kMaxSequence = 64;
constexpr std::string_view kPasteEnd = "\x1b[201~";

// Scan codes of the printable ASCII characters on the US keyboard, 0x20-0x7E.
constexpr std::array<uint8_t, 95> kPrintableScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,
};

// The keys that come as escape sequences, and their scan codes plain, with
// Shift, with Ctrl and with Alt.
enum class Named { kUp, kDown, kRight, kLeft, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kF1 };
struct ScanCodes {
  uint8_t plain, shift, ctrl, alt;
};
constexpr ScanCodes kNamedScan[] = {
    {0x48, 0x48, 0x8D, 0x98}, {0x50, 0x50, 0x91, 0xA0}, {0x4D, 0x4D, 0x74, 0x9D},
    {0x4B, 0x4B, 0x73, 0x9B}, {0x47, 0x47, 0x77, 0x97}, {0x4F, 0x4F, 0x75, 0x9F},
    {0x49, 0x49, 0x84, 0x99}, {0x51, 0x51, 0x76, 0xA1}, {0x52, 0x52, 0x92, 0xA2},
    {0x53, 0x53, 0x93, 0xA3},
};

ScanCodes FunctionKeyScan(int n) {  // n = 1..12
  if (n == 11) return {0x85, 0x87, 0x89, 0x8B};
  if (n == 12) return {0x86, 0x88, 0x8A, 0x8C};
  uint8_t i = static_cast<uint8_t>(n - 1);
  return {static_cast<uint8_t>(0x3B + i), static_cast<uint8_t>(0x54 + i),
          static_cast<uint8_t>(0x5E + i), static_cast<uint8_t>(0x68 + i)};
}

// xterm's modifier parameter: 1 + (shift 1 | alt 2 | ctrl 4 | meta 8).
uint8_t ShiftFromModifier(int parameter) {
  if (parameter < 2) return kShiftNone;
  int bits = parameter - 1;
  uint8_t shift = kShiftNone;
  if (bits & 1) shift |= kShift;
  if (bits & (2 | 8)) shift |= kAlt;
  if (bits & 4) shift |= kCtrl;
  return shift;
}

InputEvent ExtendedKey(ScanCodes codes, uint8_t shift) {
  uint8_t scanCode = codes.plain;
  if (shift & kCtrl)
    scanCode = codes.ctrl;
  else if (shift & kAlt)
    scanCode = codes.alt;
  else if (shift & kShift)
    scanCode = codes.shift;
  return InputEvent::Key(MakeKeyCode(scanCode, 0), shift);
}

InputEvent NamedKey(Named key, uint8_t shift) {
  return ExtendedKey(kNamedScan[static_cast<int>(key)], shift);
}

// A byte typed on its own: a character, or a control key.
InputEvent PlainKey(uint8_t b) {
  switch (b) {
    case 0x00: return InputEvent::Key(MakeKeyCode(0x03, 0), kCtrl);  // Ctrl+Space, Ctrl+2
    case 0x03: return InputEvent::Of(InputEvent::kBreak);
    case 0x08:
    case 0x7F: return InputEvent::Key(MakeKeyCode(scan::kBackspace, 0x08));
    case 0x09: return InputEvent::Key(MakeKeyCode(scan::kTab, 0x09));
    case 0x0A: return InputEvent::Key(MakeKeyCode(scan::kEnter, 0x0A), kCtrl);
    case 0x0D: return InputEvent::Key(MakeKeyCode(scan::kEnter, 0x0D));
    case 0x1C: return InputEvent::Key(MakeKeyCode(0x2B, b), kCtrl);
    case 0x1D: return InputEvent::Key(MakeKeyCode(0x1B, b), kCtrl);
    case 0x1E: return InputEvent::Key(MakeKeyCode(0x07, b), kCtrl);
    case 0x1F: return InputEvent::Key(MakeKeyCode(0x0C, b), kCtrl);
    default: break;
  }
  if (b < 0x20) return InputEvent::Key(MakeKeyCode(AltLetterScanCode(static_cast<char>('a' + b - 1)), b), kCtrl);
  return InputEvent::Key(MakeKeyCode(kPrintableScan[b - 0x20], b));
}

// Escape followed by a byte: the terminal's form of Alt with that key.
bool AltKey(uint8_t c, InputEvent& key) {
  if (c == 0x7F || c == 0x08) {
    key = InputEvent::Key(MakeKeyCode(scan::kAltBackspace, 0), kAlt);
  } else if (uint8_t letterScan = AltLetterScanCode(static_cast<char>(c))) {
    key = InputEvent::Key(MakeKeyCode(letterScan, 0), kAlt);
  } else if (c >= '1' && c <= '9') {
    key = InputEvent::Key(MakeKeyCode(static_cast<uint8_t>(0x78 + c - '1'), 0), kAlt);
  } else if (c == '0') {
    key = InputEvent::Key(MakeKeyCode(0x81, 0), kAlt);
  } else if (c == '-') {
    key = InputEvent::Key(MakeKeyCode(0x82, 0), kAlt);
  } else if (c == '=') {
    key = InputEvent::Key(MakeKeyCode(0x83, 0), kAlt);
  } else if (c == ' ') {
    key = InputEvent::Key(MakeKeyCode(scan::kSpace, 0), kAlt);
  } else if (c == 0x0D) {
    key = InputEvent::Key(MakeKeyCode(scan::kEnter, 0), kAlt);
  } else if (c > 0x20 && c < 0x7F) {
    key = InputEvent::Key(PlainKey(c).key.code, kAlt);
  } else {
    return false;
  }
  return true;
}

// Bytes of a UTF-8 character from its lead byte, 0 for a byte that cannot
// lead one.
size_t Utf8Length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// One UTF-8 character as a key. Returns the bytes used, 0 while incomplete.
size_t KeyOfUtf8(std::string_view s, std::vector<InputEvent>& out) {
  size_t length = Utf8Length(static_cast<uint8_t>(s[0]));
  if (length == 0) return 1;
  char32_t ch = static_cast<uint8_t>(s[0]) & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return 0;
    uint8_t b = static_cast<uint8_t>(s[i]);
    if ((b & 0xC0) != 0x80) return i;  // broken: drop what came so far
    ch = ch << 6 | (b & 0x3F);
  }
  constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
  if (ch < kLeast[length] || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return length;  // dropped
  out.push_back(InputEvent::Text(ch));
  return length;
}

struct Parameters {
  int values[4] = {0, 0, 0, 0};
  int count = 0;
  bool isPrivate = false;
  int at(int i, int fallback) const { return i < count && values[i] > 0 ? values[i] : fallback; }
};

constexpr size_t kRunaway = static_cast<size_t>(-1);

// Scans the parameter and intermediate bytes of a control sequence starting
// at `from`; gives the index of its final byte, or 0 while incomplete, or
// the index of a byte that breaks it (not a final byte), or kRunaway when no
// final byte comes within kMaxSequence bytes. The limit counts from the
// start of the sequence, so the result never depends on how the bytes were
// split between reads.
size_t ScanSequence(std::string_view s, size_t from, Parameters& p) {
  p.count = 1;
  for (size_t i = from; i < s.size(); ++i) {
    if (i >= kMaxSequence) return kRunaway;
    uint8_t b = static_cast<uint8_t>(s[i]);
    if (b >= '0' && b <= '9') {
      if (p.count <= 4) {
        int& v = p.values[p.count - 1];
        v = v > 100000 ? v : v * 10 + (b - '0');
      }
    } else if (b == ';' || b == ':') {
      ++p.count;
    } else if (b >= 0x3C && b <= 0x3F) {
      p.isPrivate = true;
    } else if (b < 0x20 || b > 0x7E) {
      return i;
    } else if (b >= 0x40) {
      p.count = p.count > 4 ? 4 : p.count;
      return i;
    }
    // intermediates 0x20-0x2F: kept in the sequence, no meaning to us
  }
  return 0;
}

bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The key of a final byte shared by CSI and SS3 sequences.
bool LetterKey(uint8_t final, uint8_t shift, InputEvent& key) {
  switch (final) {
    case 'A': key = NamedKey(Named::kUp, shift); return true;
    case 'B': key = NamedKey(Named::kDown, shift); return true;
    case 'C': key = NamedKey(Named::kRight, shift); return true;
    case 'D': key = NamedKey(Named::kLeft, shift); return true;
    case 'H': key = NamedKey(Named::kHome, shift); return true;
    case 'F': key = NamedKey(Named::kEnd, shift); return true;
    case 'P': case 'Q': case 'R': case 'S':
      key = ExtendedKey(FunctionKeyScan(final - 'P' + 1), shift);
      return true;
    default: return false;
  }
}

// ESC [ n ~
bool TildeKey(int n, uint8_t shift, InputEvent& key) {
  switch (n) {
    case 1: case 7: key = NamedKey(Named::kHome, shift); return true;
    case 2: key = NamedKey(Named::kIns, shift); return true;
    case 3: key = NamedKey(Named::kDel, shift); return true;
    case 4: case 8: key = NamedKey(Named::kEnd, shift); return true;
    case 5: key = NamedKey(Named::kPgUp, shift); return true;
    case 6: key = NamedKey(Named::kPgDn, shift); return true;
    default: break;
  }
  int fn = 0;
  if (n >= 11 && n <= 15) fn = n - 10;
  if (n >= 17 && n <= 21) fn = n - 11;
  if (n == 23 || n == 24) fn = n - 12;
  if (fn == 0) return false;
  key = ExtendedKey(FunctionKeyScan(fn), shift);
  return true;
}

}  // namespace

void InputDecoder::Feed(std::string_view bytes, int64_t nowMs, std::vector<InputEvent>& out) {
  buffer_.append(bytes);
  size_t pos = 0;
  while (pos < buffer_.size()) {
    std::string_view rest = std::string_view(buffer_).substr(pos);
    size_t used = discarding_ ? Discard(rest, nowMs, out) : pasting_ ? DecodePaste(rest, out) : DecodeOne(rest, nowMs, out);
    if (used == 0) break;
    pos += used;
  }
  buffer_.erase(0, pos);
}

void InputDecoder::Flush(std::vector<InputEvent>& out) {
  if (pasting_) return;
  if (buffer_ == "\x1b") out.push_back(InputEvent::Key(MakeKeyCode(scan::kEsc, kEsc)));
  buffer_.clear();
}

size_t InputDecoder::Runaway() {
  discarding_ = true;
  return kMaxSequence;
}

// The rest of a runaway sequence, up to and with its final byte.
size_t InputDecoder::Discard(std::string_view s, int64_t nowMs, std::vector<InputEvent>& out) {
  uint8_t b = static_cast<uint8_t>(s[0]);
  if (b >= 0x20 && b <= 0x3F) return 1;
  discarding_ = false;
  if (IsFinal(b)) return 1;
  return pasting_ ? DecodePaste(s, out) : DecodeOne(s, nowMs, out);
}

size_t InputDecoder::DecodeOne(std::string_view s, int64_t nowMs, std::vector<InputEvent>& out) {
  uint8_t b = static_cast<uint8_t>(s[0]);
  if (b == kEsc) return DecodeEscape(s, nowMs, out);
  if (b >= 0x80) return KeyOfUtf8(s, out);
  out.push_back(PlainKey(b));
  return 1;
}

size_t InputDecoder::DecodeEscape(std::string_view s, int64_t nowMs, std::vector<InputEvent>& out) {
  if (s.size() < 2) return 0;
  uint8_t c = static_cast<uint8_t>(s[1]);
  if (c == '[') return DecodeCsi(s, nowMs, out);
  if (c == 'O') return DecodeSs3(s, out);
  InputEvent key;
  if (AltKey(c, key)) {
    out.push_back(key);
    return 2;
  }
  // Esc followed by something that is no Alt key: the Esc key, and the rest
  // is decoded on its own.
  out.push_back(InputEvent::Key(MakeKeyCode(scan::kEsc, kEsc)));
  return 1;
}

size_t InputDecoder::DecodeCsi(std::string_view s, int64_t nowMs, std::vector<InputEvent>& out) {
  if (s.size() < 3) return 0;
  if (s[2] == '<') return DecodeMouse(s, nowMs, out);
  if (s[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A … E
    if (s.size() < 4) return 0;
    uint8_t f = static_cast<uint8_t>(s[3]);
    if (f >= 'A' && f <= 'E') out.push_back(ExtendedKey(FunctionKeyScan(f - 'A' + 1), kShiftNone));
    return IsFinal(f) ? 4 : 3;
  }
  if (s[2] == 'M') return s.size() < 6 ? 0 : 6;  // old-style mouse report: not asked for
  Parameters p;
  size_t end = ScanSequence(s, 2, p);
  if (end == kRunaway) return Runaway();
  if (end == 0) return 0;
  uint8_t final = static_cast<uint8_t>(s[end]);
  if (!IsFinal(final)) return end;  // broken off: the byte is decoded on its own
  if (p.isPrivate) return end + 1;
  InputEvent key;
  if (final == '~') {
    int n = p.at(0, 0);
    if (n == 200) pasting_ = true;
    if (TildeKey(n, ShiftFromModifier(p.at(1, 1)), key)) out.push_back(key);
  } else if (final == 'Z') {
    out.push_back(InputEvent::Key(MakeKeyCode(scan::kTab, 0), kShift));
  } else if (LetterKey(final, ShiftFromModifier(p.at(1, 1)), key)) {
    out.push_back(key);
  }
  return end + 1;
}

size_t InputDecoder::DecodeSs3(std::string_view s, std::vector<InputEvent>& out) {
  if (s.size() < 3) return 0;
  Parameters p;
  size_t end = ScanSequence(s, 2, p);
  if (end == kRunaway) return Runaway();
  if (end == 0) return 0;
  uint8_t final = static_cast<uint8_t>(s[end]);
  if (!IsFinal(final)) return end;
  // "ESC O 2 P" and "ESC O 1;2 P" both carry the modifier last.
  uint8_t shift = ShiftFromModifier(p.count > 1 ? p.at(1, 1) : p.at(0, 1));
  InputEvent key;
  if (LetterKey(final, shift, key)) {
    out.push_back(key);
  } else if (final == 'M') {  // keypad Enter
    out.push_back(InputEvent::Key(MakeKeyCode(scan::kEnter, 0x0D), shift));
  } else if (final >= 'j' && final <= 'y') {  // keypad characters in application mode
    static constexpr char kKeypad[] = "*+,-./0123456789";
    out.push_back(PlainKey(static_cast<uint8_t>(kKeypad[final - 'j'])));
  }
  return end + 1;
}

MouseEvent InputDecoder::MakeMouse(int code, int x, int y, bool release, int64_t nowMs) {
  MouseEvent m;
  m.x = x;
  m.y = y;
  if (code & 4) m.shift |= kShift;
  if (code & 8) m.shift |= kAlt;
  if (code & 16) m.shift |= kCtrl;
  if (code & 64) {
    m.action = (code & 1) ? MouseEvent::kWheelDown : MouseEvent::kWheelUp;
    m.buttons = heldButtons_;
    return m;
  }
  static constexpr uint8_t kButtonBit[4] = {1, 4, 2, 0};  // left, middle, right, none
  uint8_t bit = kButtonBit[code & 3];
  if (code & 32) {
    m.action = MouseEvent::kMove;
  } else if (release) {
    m.action = MouseEvent::kRelease;
    heldButtons_ &= static_cast<uint8_t>(~bit);
  } else {
    m.action = MouseEvent::kPress;
    heldButtons_ |= bit;
    bool again = lastClick_.button == bit && lastClick_.x == x && lastClick_.y == y &&
                 nowMs - lastClick_.timeMs <= kDoubleClickMs;
    m.doubleClick = again;
    lastClick_ = again ? Click{} : Click{nowMs, x, y, bit};
  }
  m.buttons = heldButtons_;
  return m;
}

size_t InputDecoder::DecodeMouse(std::string_view s, int64_t nowMs, std::vector<InputEvent>& out) {
  Parameters p;
  size_t end = ScanSequence(s, 3, p);
  if (end == kRunaway) return Runaway();
  if (end == 0) return 0;
  uint8_t final = static_cast<uint8_t>(s[end]);
  if (!IsFinal(final)) return end;
  if ((final == 'M' || final == 'm') && p.count >= 3) {
    MouseEvent m = MakeMouse(p.values[0], p.at(1, 1) - 1, p.at(2, 1) - 1, final == 'm', nowMs);
    out.push_back(InputEvent::Mouse(m));
  }
  return end + 1;
}

size_t InputDecoder::DecodePaste(std::string_view s, std::vector<InputEvent>& out) {
  uint8_t b = static_cast<uint8_t>(s[0]);
  bool afterCr = pasteAfterCr_;
  pasteAfterCr_ = b == 0x0D;
  if (b == kEsc) {
    if (s.size() < kPasteEnd.size() && kPasteEnd.substr(0, s.size()) == s) {
      pasteAfterCr_ = afterCr;
      return 0;
    }
    if (s.substr(0, kPasteEnd.size()) == kPasteEnd) {
      pasting_ = false;
      return kPasteEnd.size();
    }
    return 1;  // pasted text never acts as a key sequence
  }
  if (b == 0x0D || (b == 0x0A && !afterCr)) {
    out.push_back(InputEvent::Key(MakeKeyCode(scan::kEnter, 0x0D)));
  } else if (b >= 0x80) {
    size_t used = KeyOfUtf8(s, out);
    if (used == 0) pasteAfterCr_ = afterCr;
    return used;
  } else if (b == 0x09 || (b >= 0x20 && b < 0x7F)) {
    out.push_back(PlainKey(b));
  }
  return 1;  // other control codes in pasted text are dropped
}

}  // namespace platform

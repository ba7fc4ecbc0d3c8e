#include "text/variable_name.h"

#include "platform/utf8.h"
#include "ti92/charset.h"

namespace text {

namespace {

constexpr size_t kNameMax = ti92::kNameLength;
constexpr int kPi = 0x8C;                         // a constant, not a letter
constexpr int kGreekFirst = 0x80, kGreekLast = 0x94;  // alpha ... omega
constexpr int kLatinFirst = 0xC0;                 // A grave ... y diaeresis
constexpr int kTimes = 0xD7, kDivide = 0xF7;      // the two signs among them

// By the TI-92 byte of a character (-1 for none).
bool IsLetter(int b) {
  if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) return true;
  if (b >= kGreekFirst && b <= kGreekLast) return b != kPi;
  return b >= kLatinFirst && b != kTimes && b != kDivide;
}
bool IsNameCharacter(int b) { return IsLetter(b) || (b >= '0' && b <= '9') || b == '_'; }

// The TI-92 byte of the character at `at`; -1 for one the TI-92 lacks and
// for a byte that is not UTF-8.
int Ti92ByteAt(std::string_view name, size_t at) {
  const platform::Utf8Char c = platform::DecodeUtf8(name, at);
  return c.valid ? ti92::ByteOf(c.ch) : -1;
}

const char* NameFault(std::string_view name) {
  if (name.empty()) return "Type a name";
  if (platform::Utf8Count(name) > kNameMax) return "8 characters at most";
  if (!IsLetter(Ti92ByteAt(name, 0))) return "Begin with a letter";
  for (size_t at = 0; at < name.size(); at = platform::NextUtf8Start(name, at)) {
    if (!IsNameCharacter(Ti92ByteAt(name, at))) return "Letters, digits, _";
  }
  return nullptr;
}

}  // namespace

const char* VariableNameFault(std::string_view name, ti92::Model model) {
  return model == ti92::Model::kTi92 ? NameFault(name) : FullNameFault(name);
}

const char* FullNameFault(std::string_view name) {
  const size_t slash = name.find('\\');
  if (slash == std::string_view::npos) return NameFault(name);
  if (slash == 0) return "Type a folder";
  const char* fault = NameFault(name.substr(0, slash));
  return fault != nullptr ? fault : NameFault(name.substr(slash + 1));
}

std::string VariableNameOfFile(std::string_view fileName) {
  const std::string_view base = fileName.substr(0, fileName.find('.'));
  std::string name;
  for (size_t at = 0; at < base.size() && platform::Utf8Count(name) < kNameMax;) {
    const size_t next = platform::NextUtf8Start(base, at);
    const int b = Ti92ByteAt(base, at);
    if (name.empty() ? IsLetter(b) : IsNameCharacter(b)) name += base.substr(at, next - at);
    at = next;
  }
  return name;
}

}  // namespace text

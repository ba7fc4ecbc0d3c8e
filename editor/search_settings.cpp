#include "editor/search_settings.h"

#include "editor/text_lines.h"

namespace editor {

std::string findText;
std::string replaceText;
uint16_t editorOptions = option::kInitial;

void ResetSearchSettings() {
  findText.clear();
  replaceText.clear();
  editorOptions = option::kInitial;
}

namespace {

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

bool MatchesAt(const TextBuffer& text, size_t pos, std::string_view pattern, bool caseSensitive) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    uint8_t a = text[pos + i], b = static_cast<uint8_t>(pattern[i]);
    if (caseSensitive ? a != b : Upper(a) != Upper(b)) return false;
  }
  return true;
}

bool IsWholeWord(const TextBuffer& text, size_t pos, size_t length) {
  if (pos > 0 && IsWordChar(text[pos - 1])) return false;
  return pos + length >= text.size() || !IsWordChar(text[pos + length]);
}

}  // namespace

size_t FindText(const TextBuffer& text, size_t from, std::string_view pattern, uint16_t options) {
  if (pattern.empty() || pattern.size() > text.size()) return std::string::npos;
  bool caseSensitive = options & option::kCaseSensitive;
  bool wholeWords = options & option::kWholeWordsOnly;
  uint8_t first = static_cast<uint8_t>(pattern[0]);
  for (size_t pos = from; pos + pattern.size() <= text.size(); ++pos) {
    uint8_t c = text[pos];
    if (caseSensitive ? c != first : Upper(c) != Upper(first)) continue;
    if (!MatchesAt(text, pos, pattern, caseSensitive)) continue;
    if (wholeWords && !IsWholeWord(text, pos, pattern.size())) continue;
    return pos;
  }
  return std::string::npos;
}

}  // namespace editor

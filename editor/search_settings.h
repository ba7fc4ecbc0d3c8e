// The search settings every file editor shares. They belong to the program
// run, not to one run of the editor application: the next run finds the
// last search text, replacement and options as they were left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/text_buffer.h"

namespace editor {

namespace option {
inline constexpr uint16_t kCaseSensitive = 0x0001;
inline constexpr uint16_t kWholeWordsOnly = 0x0002;
inline constexpr uint16_t kPromptOnReplace = 0x0004;
inline constexpr uint16_t kReplaceAll = 0x0008;
inline constexpr uint16_t kDoReplace = 0x0010;
inline constexpr uint16_t kBackupFiles = 0x0100;
inline constexpr uint16_t kInitial = kBackupFiles | kPromptOnReplace;
}  // namespace option

inline constexpr size_t kMaxSearchText = 80;

extern std::string findText;
extern std::string replaceText;
extern uint16_t editorOptions;

// Back to the state at program start (for tests).
void ResetSearchSettings();

// The first match of `pattern` at or after `from`, honouring the case and
// whole-word options; npos when there is none (or the pattern is empty).
size_t FindText(const TextBuffer& text, size_t from, std::string_view pattern, uint16_t options);

}  // namespace editor

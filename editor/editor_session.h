// What the editor keeps for the whole run of the program: the search
// settings every file editor shares, the dialogs the file editors ask and
// report through, and the editor that serves as clipboard. One run of the
// editor application leaves the search settings to the next.

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "editor/search_settings.h"
#include "platform/current_scope.h"

namespace editor {

class EditorDialogs;
class TextEditor;

struct SearchSettings {
  std::string findText;
  std::string replaceText;
  uint16_t options = option::kInitial;
};

// Made by the program's start and by each test (see platform::CurrentScope).
class EditorSession : public platform::CurrentScope<EditorSession> {
 public:
  SearchSettings search;
  EditorDialogs* dialogs = nullptr;  // nullptr: the silent set
  TextEditor* clipboard = nullptr;
  // Sends a text to the calculator as the text send of a file of that name
  // (no directory; empty for an untitled text) would, on the 80x25 text
  // screen the editor lends it. Filled in by the program, which links the
  // sends; while it is empty, "Send to TI-92…" stays dimmed.
  std::function<void(const std::string& fileName, const std::string& text)> sendText;
};

inline EditorSession& CurrentEditorSession() { return EditorSession::Current(); }

}  // namespace editor

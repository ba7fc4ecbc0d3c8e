// An editor window: a framed, tileable window around a file editor, with
// scroll bars and the position indicator. Its title is the file's full
// path, "Untitled" without a name, or "Clipboard" for the clipboard.
#pragma once

#include <string>

#include "tui/window.h"

namespace editor {

class FileEditor;

class EditorWindow : public tui::Window {
 public:
  // fullPath empty: a new text. The file is loaded here; Valid() on insert
  // tells whether that worked.
  EditorWindow(tui::Area bounds, const std::string& fullPath);

  FileEditor* fileEditor() const { return editor_; }
  // Makes this window's editor the clipboard.
  void BecomeClipboard();
  void UpdateTitle();

 private:
  FileEditor* editor_ = nullptr;
  bool clipboard_ = false;
};

}  // namespace editor

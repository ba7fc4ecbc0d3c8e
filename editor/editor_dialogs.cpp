#include "editor/editor_dialogs.h"

#include "editor/editor_session.h"

namespace editor {

std::string MessageText(EditorMessage message, const std::string& path) {
  switch (message) {
    case EditorMessage::kOutOfMemory: return "Not enough memory for this operation.";
    case EditorMessage::kReadError: return "Error reading file " + path + ".";
    case EditorMessage::kWriteError: return "Error writing file " + path + ".";
    case EditorMessage::kCreateError: return "Error creating file " + path + ".";
    case EditorMessage::kSearchFailed: return "Search string not found.";
  }
  return {};
}

std::string QuestionText(EditorQuestion question, const std::string& path) {
  switch (question) {
    case EditorQuestion::kSaveModified: return path + " has been modified. Save?";
    case EditorQuestion::kSaveUntitled: return "Save untitled file?";
    case EditorQuestion::kReplaceThis: return "Replace this occurence?";
    case EditorQuestion::kReplaceFile: return path + " exists. Replace it?";
  }
  return {};
}

EditorDialogs& SilentDialogs() {
  static EditorDialogs silent;
  return silent;
}

}  // namespace editor

namespace editor {

EditorDialogs& CurrentDialogs() {
  EditorDialogs* dialogs = CurrentEditorSession().dialogs;
  return dialogs ? *dialogs : SilentDialogs();
}

void SetEditorDialogs(EditorDialogs* dialogs) { CurrentEditorSession().dialogs = dialogs; }

}  // namespace editor

// The standard editor dialog set: message boxes for the reports and
// questions, the Find and Replace dialogs, and the Save as file dialog.
#pragma once

#include "editor/editor_dialogs.h"

namespace tui {
class Dialog;
}

namespace editor {

class StandardDialogs : public EditorDialogs {
 public:
  void Report(EditorMessage message, const std::string& path) override;
  Answer Ask(EditorQuestion question, const std::string& path) override;
  bool AskFileName(std::string& name) override;
  bool AskFind(std::string& find, uint16_t& options) override;
  bool AskReplace(std::string& find, std::string& replace, uint16_t& options) override;
};

StandardDialogs& TheStandardDialogs();

// History list numbers of the editor's input lines.
inline constexpr uint8_t kFindHistory = 10;
inline constexpr uint8_t kReplaceHistory = 11;
inline constexpr uint8_t kOpenHistory = 100;
inline constexpr uint8_t kSaveAsHistory = 101;

}  // namespace editor

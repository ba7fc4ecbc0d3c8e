// How a file editor asks its questions and reports its failures. The
// editor application installs the standard set (message boxes and the find,
// replace and file dialogs); this base answers Cancel without a word.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

enum class EditorMessage {
  kOutOfMemory,   // Error box
  kReadError,     // Error box, with the full path
  kWriteError,    // Error box, with the full path
  kCreateError,   // Error box, with the full path
  kSearchFailed,  // Error box
};

enum class EditorQuestion {
  kSaveModified,  // Information, Yes/No/Cancel, with the full path
  kSaveUntitled,  // Information, Yes/No/Cancel
  kReplaceThis,   // Information, Yes/No/All/Cancel, the letters alone too
  kReplaceFile,   // Information, Yes/No/Cancel, with the full path: Save as onto a file
};

// kAll (to kReplaceThis only): yes, and to every match still to come.
enum class Answer { kYes, kNo, kAll, kCancel };

// The texts of the messages and questions, `path` standing for %s.
std::string MessageText(EditorMessage message, const std::string& path = "");
std::string QuestionText(EditorQuestion question, const std::string& path = "");

class EditorDialogs {
 public:
  virtual ~EditorDialogs() = default;
  virtual void Report(EditorMessage, const std::string& /*path*/) {}
  virtual Answer Ask(EditorQuestion, const std::string& /*path*/) { return Answer::kCancel; }
  // The Save as dialog, preset with `name`; false on Cancel.
  virtual bool AskFileName(std::string& /*name*/) { return false; }
  // The Find and Replace dialogs with the texts and the option word in and
  // out; false on Cancel.
  virtual bool AskFind(std::string& /*find*/, uint16_t& /*options*/) { return false; }
  virtual bool AskReplace(std::string& /*find*/, std::string& /*replace*/, uint16_t& /*options*/) {
    return false;
  }
};

// The answer-Cancel set, used until the application installs its own.
EditorDialogs& SilentDialogs();

}  // namespace editor

namespace editor {

// The dialog set the file editors use: the one installed, or the silent one.
EditorDialogs& CurrentDialogs();
void SetEditorDialogs(EditorDialogs* dialogs);  // nullptr: the silent set

}  // namespace editor

// The file dialog and the change-directory dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tui/dialog.h"

namespace tui {

class TextField;
class ListPanel;
class TextBlock;

namespace fdbutton {
inline constexpr uint16_t kOpen = 0x01;     // "~O~pen", ends with cmd::kFileOpen
inline constexpr uint16_t kOK = 0x02;       // "O~K~", ends with cmd::kOK
inline constexpr uint16_t kReplace = 0x04;  // "~R~eplace", ends with cmd::kFileReplace
inline constexpr uint16_t kClear = 0x08;    // "~C~lear", ends with cmd::kFileClear
}  // namespace fdbutton

// Lists the directories and the files matching the pattern in the
// directory it shows (the current one at first). Typing a pattern lists
// it, a directory name goes there, a file name ends the dialog; the result
// is a full path. A name typed without an extension is the listed file of
// that name with the default extension (the pattern's, or the one set for
// a pattern without one), found
// whatever the case of its letters, so typing "a" opens the "a.txt" the
// list shows; when there is none the extension is added. The process's
// current directory is not changed.
class FileDialog : public Dialog {
 public:
  FileDialog(std::string pattern, std::string title, const std::string& inputLabel, uint16_t buttons,
             uint8_t historyId);

  // For a pattern without one of its own ("*.*").
  void SetDefaultExtension(std::string extension) { extension_ = std::move(extension); }
  // The full file name (valid after the dialog ended with other than Cancel).
  const std::string& fileName() const { return result_; }
  const std::string& directory() const { return directory_; }
  TextField* nameField() const { return name_; }
  ListPanel* fileList() const { return list_; }

  void HandleEvent(Event& event) override;

 protected:
  bool Accept(uint16_t command) override;

 private:
  void ReadDirectory();
  // Acts on the typed name: true when it named a file.
  bool TakeName();
  std::string WithExtension(const std::string& full) const;
  std::string pattern_;
  std::string directory_;
  std::string extension_;
  std::string result_;
  TextField* name_ = nullptr;
  ListPanel* list_ = nullptr;
  TextBlock* info_ = nullptr;
  uint16_t defaultCommand_ = 0;
};

// The directory input (with history), the list of the shown directory's
// parents and subdirectories, and "O~K~", "~C~hdir", "~R~evert", "Cancel".
// OK makes the typed directory the process's current directory; one that
// cannot be entered is reported and the dialog stays open.
class ChangeDirDialog : public Dialog {
 public:
  explicit ChangeDirDialog(uint8_t historyId);

  TextField* directoryField() const { return name_; }
  ListPanel* directoryList() const { return list_; }

  void HandleEvent(Event& event) override;

 protected:
  bool Accept(uint16_t command) override;

 private:
  // By value: callers pass entries of paths_, which this rebuilds.
  void Show(std::string directory);
  std::string shown_;
  std::vector<std::string> paths_;  // the path of each list line
  TextField* name_ = nullptr;
  ListPanel* list_ = nullptr;
};

// Path helpers used by the dialogs: joins a typed name to a directory
// ("/" and "." and ".." resolved); the extension a pattern gives ("" for
// none or a wildcard); adds an extension, or the pattern's, to a name
// without one.
std::string JoinPath(const std::string& directory, const std::string& name);
std::string PatternExtension(const std::string& pattern);
std::string AddExtension(const std::string& name, const std::string& extension);
std::string WithDefaultExtension(const std::string& name, const std::string& pattern);

}  // namespace tui

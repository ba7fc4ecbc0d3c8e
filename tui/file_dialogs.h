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
// is a full path, with the pattern's extension added to a name typed
// without one. The process's current directory is not changed.
class FileDialog : public Dialog {
 public:
  FileDialog(std::string pattern, std::string title, std::string inputLabel, uint16_t buttons,
             uint8_t historyId);

  // The full file name (valid after the dialog ended with other than Cancel).
  const std::string& FileName() const { return result_; }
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
  std::string pattern_;
  std::string directory_;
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
// ("/" and "." and ".." resolved), and adds the pattern's extension to a
// name without one.
std::string JoinPath(const std::string& directory, const std::string& name);
std::string WithDefaultExtension(const std::string& name, const std::string& pattern);

}  // namespace tui

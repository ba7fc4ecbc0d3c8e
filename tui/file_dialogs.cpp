#include "tui/file_dialogs.h"

#include <strings.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/dos.h"
#include "tui/app.h"
#include "tui/desktop.h"
#include "tui/commands.h"
#include "tui/controls.h"
#include "tui/history.h"
#include "tui/list_panel.h"
#include "tui/message_box.h"
#include "tui/scroll_bar.h"
#include "tui/text_field.h"

namespace tui {

namespace {
constexpr uint16_t kChdirButton = 0xF010;
constexpr uint16_t kRevertButton = 0xF011;
constexpr int kNameLength = 255;

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::string LastComponent(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ParentOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

// Names of the subdirectories of `dir`, in byte order ("." and ".." left out).
std::vector<std::string> Subdirectories(const std::string& dir) {
  std::vector<std::string> out;
  platform::DirectorySearch search;
  platform::SearchEntry e;
  for (bool found = search.FindFirst(JoinPath(dir, "*"), platform::kAttrDirectory, e); found; found = search.FindNext(e))
    if ((e.attributes & platform::kAttrDirectory) && e.name != "." && e.name != "..") out.push_back(e.name);
  return out;
}

std::vector<std::string> MatchingFiles(const std::string& dir, const std::string& pattern) {
  std::vector<std::string> out;
  platform::DirectorySearch search;
  platform::SearchEntry e;
  for (bool found = search.FindFirst(JoinPath(dir, pattern), platform::kAttrReadOnly | platform::kAttrArchive, e);
       found; found = search.FindNext(e))
    if (!(e.attributes & platform::kAttrDirectory)) out.push_back(e.name);
  return out;
}

// An input line with its label above and history arrow beside it.
TextField* AddNameInput(Dialog& d, int x, int y, int w, const std::string& label, uint8_t historyId) {
  TextField* field = d.Insert(std::make_unique<TextField>(Area{x, y + 1, w, 1}, kNameLength));
  d.Insert(std::make_unique<Label>(Area{x - 1, y, TildeLength(label) + 2, 1}, label, field));
  d.Insert(std::make_unique<HistoryArrow>(Area{x + w, y + 1, 3, 1}, field, historyId));
  return field;
}

ListPanel* AddList(Dialog& d, Area area, const std::string& label) {
  ScrollBar* bar = d.Insert(std::make_unique<ScrollBar>(Area{area.right(), area.y, 1, area.h}));
  ListPanel* list = d.Insert(std::make_unique<ListPanel>(area, bar));
  d.Insert(std::make_unique<Label>(Area{area.x - 1, area.y - 1, TildeLength(label) + 2, 1}, label, list));
  return list;
}
}  // namespace

std::string JoinPath(const std::string& directory, const std::string& name) {
  std::string whole = (!name.empty() && name[0] == '/') ? name : directory + "/" + name;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= whole.size()) {
    size_t slash = whole.find('/', start);
    std::string part = whole.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

std::string PatternExtension(const std::string& pattern) {
  std::string pat = LastComponent(pattern);
  size_t dot = pat.rfind('.');
  if (dot == std::string::npos) return "";
  std::string ext = pat.substr(dot + 1);
  return HasWildcard(ext) ? "" : ext;
}

std::string AddExtension(const std::string& name, const std::string& extension) {
  std::string base = LastComponent(name);
  if (extension.empty() || base.empty() || base.find('.', 1) != std::string::npos) return name;
  return name + "." + extension;
}

std::string WithDefaultExtension(const std::string& name, const std::string& pattern) {
  return AddExtension(name, PatternExtension(pattern));
}

// The file dialog.

FileDialog::FileDialog(std::string pattern, std::string title, const std::string& inputLabel, uint16_t buttons,
                       uint8_t historyId)
    : Dialog({0, 0, 52, 19}, std::move(title)), pattern_(std::move(pattern)),
      directory_(platform::GetCurrentDirectory()) {
  name_ = AddNameInput(*this, 3, 2, 32, inputLabel, historyId);
  list_ = AddList(*this, {3, 6, 32, 10}, "~F~iles");
  struct Kind {
    uint16_t flag;
    const char* title;
    uint16_t command;
  };
  const Kind kinds[] = {{fdbutton::kOpen, "~O~pen", cmd::kFileOpen},
                        {fdbutton::kOK, "O~K~", cmd::kOK},
                        {fdbutton::kReplace, "~R~eplace", cmd::kFileReplace},
                        {fdbutton::kClear, "~C~lear", cmd::kFileClear},
                        {0, "Cancel", cmd::kCancel}};
  int y = 3;
  bool first = true;
  for (const Kind& k : kinds) {
    if (k.flag != 0 && !(buttons & k.flag)) continue;
    Insert(std::make_unique<PushButton>(Area{39, y, 11, 2}, k.title, k.command,
                                        first ? button::kDefault : button::kNormal));
    if (first) defaultCommand_ = k.command;
    first = false;
    y += 3;
  }
  info_ = Insert(std::make_unique<TextBlock>(Area{2, 17, 48, 1}, ""));
  name_->SetText(pattern_);
  ReadDirectory();
  name_->Focus();
  if (App* app = App::Current()) CentreIn(app->desktop()->width(), app->desktop()->height());
}

void FileDialog::ReadDirectory() {
  std::vector<std::string> items = MatchingFiles(directory_, pattern_);
  if (directory_ != "/") items.push_back("../");
  for (const std::string& d : Subdirectories(directory_)) items.push_back(d + "/");
  list_->SetItems(std::move(items));
  info_->SetText(JoinPath(directory_, pattern_));
}

bool FileDialog::TakeName() {
  std::string name = Trimmed(name_->text());
  if (name.empty()) return false;
  std::string full = JoinPath(directory_, name);
  if (HasWildcard(LastComponent(name))) {
    std::string dir = ParentOf(full);
    if (!IsDirectory(dir)) return false;
    directory_ = dir;
    pattern_ = LastComponent(full);
  } else if (IsDirectory(full)) {
    directory_ = full;
  } else {
    result_ = WithExtension(full);
    return true;
  }
  ReadDirectory();
  name_->SetText(pattern_);
  name_->Focus();
  return false;
}

std::string FileDialog::WithExtension(const std::string& full) const {
  const std::string fromPattern = PatternExtension(pattern_);
  std::string named = AddExtension(full, fromPattern.empty() ? extension_ : fromPattern);
  std::error_code ec;
  if (named == full || std::filesystem::exists(named, ec)) return named;
  const std::string dir = ParentOf(named), wanted = LastComponent(named);
  for (const std::string& listed : MatchingFiles(dir, pattern_))
    if (::strcasecmp(listed.c_str(), wanted.c_str()) == 0) return JoinPath(dir, listed);
  return named;
}

bool FileDialog::Accept(uint16_t command) { return command == cmd::kCancel || TakeName(); }

void FileDialog::HandleEvent(Event& event) {
  if (event.IsBroadcast(cmd::kListFocused) && event.source == list_) {
    int i = list_->focusedItem();
    if (i >= 0) name_->SetText(list_->items()[i]);
    list_->Focus();
    event.Handled();
    return;
  }
  if (event.IsBroadcast(cmd::kListChosen) && event.source == list_) {
    int i = list_->focusedItem();
    if (i >= 0) name_->SetText(list_->items()[i]);
    event.Handled();
    PostCommand(defaultCommand_);
    return;
  }
  Dialog::HandleEvent(event);
}

// The change-directory dialog.

ChangeDirDialog::ChangeDirDialog(uint8_t historyId) : Dialog({0, 0, 52, 17}, "Change Directory") {
  name_ = AddNameInput(*this, 3, 2, 44, "Directory ~n~ame", historyId);
  list_ = AddList(*this, {3, 6, 32, 9}, "Directory ~t~ree");
  Insert(std::make_unique<PushButton>(Area{39, 6, 11, 2}, "O~K~", cmd::kOK, button::kDefault));
  Insert(std::make_unique<PushButton>(Area{39, 8, 11, 2}, "~C~hdir", kChdirButton));
  Insert(std::make_unique<PushButton>(Area{39, 10, 11, 2}, "~R~evert", kRevertButton));
  Insert(std::make_unique<PushButton>(Area{39, 12, 11, 2}, "Cancel", cmd::kCancel));
  Show(platform::GetCurrentDirectory());
  name_->Focus();
  if (App* app = App::Current()) CentreIn(app->desktop()->width(), app->desktop()->height());
}

// By value: the directory shown is often one of paths_, which this rebuilds.
void ChangeDirDialog::Show(std::string directory) {  // NOLINT(performance-unnecessary-value-param)
  shown_ = directory;
  name_->SetText(directory);
  std::vector<std::string> lines;
  paths_.clear();
  // The ancestors from the root down, each indented one more step, then
  // the subdirectories one step further in.
  std::vector<std::string> chain;
  for (std::string p = directory; ; p = ParentOf(p)) {
    chain.insert(chain.begin(), p);
    if (p == "/") break;
  }
  int depth = 0;
  for (const std::string& p : chain) {
    lines.push_back(std::string(depth * 2, ' ') + (p == "/" ? "/" : LastComponent(p)));
    paths_.push_back(p);
    ++depth;
  }
  int here = static_cast<int>(lines.size()) - 1;
  for (const std::string& sub : Subdirectories(directory)) {
    lines.push_back(std::string(depth * 2, ' ') + sub);
    paths_.push_back(JoinPath(directory, sub));
  }
  list_->SetItems(std::move(lines));
  list_->FocusItem(here);
}

bool ChangeDirDialog::Accept(uint16_t command) {
  if (command != cmd::kOK) return true;
  std::string path = JoinPath(shown_, Trimmed(name_->text()));
  const platform::SystemError failed = platform::ChangeDirectory(path);
  if (!failed) return true;
  MessageBox("Invalid directory " + path + ": " + std::strerror(failed.error) + ".", mbox::kError | mbox::kOK);
  name_->Focus();
  return false;
}

void ChangeDirDialog::HandleEvent(Event& event) {
  bool fromList = event.source == list_;
  if (event.IsBroadcast(cmd::kListFocused) && fromList) {
    name_->SetText(paths_[list_->focusedItem()]);
    event.Handled();
    return;
  }
  if (event.IsBroadcast(cmd::kListChosen) && fromList) {
    Show(paths_[list_->focusedItem()]);
    event.Handled();
    return;
  }
  if (event.IsCommand(kChdirButton)) {
    std::string path = JoinPath(shown_, Trimmed(name_->text()));
    event.Handled();
    if (IsDirectory(path))
      Show(path);
    else
      MessageBox("Invalid directory " + path + ".", mbox::kError | mbox::kOK);
    return;
  }
  if (event.IsCommand(kRevertButton)) {
    event.Handled();
    Show(platform::GetCurrentDirectory());
    return;
  }
  Dialog::HandleEvent(event);
}

}  // namespace tui

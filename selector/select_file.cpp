#include "selector/select_file.h"

#include <string>
#include <vector>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "console/console.h"
#include "platform/dos.h"
#include "console/keys.h"
#include "platform/utf8.h"
#include "selector/entry_line.h"
#include "selector/file_list.h"
#include "selector/remove_entry.h"
#include "selector/selection.h"

using namespace platform;

namespace selector {

namespace {

constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kSpace = 0x20;
constexpr int kDirectoryColumn = 51;
constexpr int kDirectoryWidth = 80 - kDirectoryColumn + 1;
constexpr int kFullNameRow = 25;
// The last cell of the screen is left alone: writing it would scroll.
constexpr int kFullNameWidth = 79;

// Names are UTF-8: they are cut and counted by characters.
std::string FitDirectory(const std::string& directory) {
  if (Utf8Count(directory) <= kDirectoryWidth) return directory;
  return "..." + std::string(Utf8Tail(directory, kDirectoryWidth - 3));
}

std::string Fit(std::string_view text, size_t width) { return Utf8Fit(text, width); }

class Selector {
 public:
  explicit Selector(kit::SendKind sendKind, SelectorPlace* place = nullptr)
      : sendKind_(sendKind), place_(place) {}

  // The picked files: with a place, the marked ones, or the one under the
  // bar; none for Esc.
  std::vector<std::string> Run() {
    Build();
    Restore();
    bool afterZero = false;  // the previous code was the 0 of an extended key
    for (;;) {
      WaitForKey();
      const uint8_t code = ReadKeyCode();
      const bool extended = afterZero;
      afterZero = code == 0 && !extended;
      if (code == kEsc) return Leave({});
      if (code == kEnter && selection_.count > 0) {
        const FileEntry& entry = Selected();
        if (entry.kind != kKindDirectory) return Leave(Picked());
        EnterDirectory(entry.name);
        continue;
      }
      // Only the Del key itself deletes, not the letter with its code.
      if (code == scan::kDel && extended && OfferDeletion()) continue;
      const bool markKey = extended ? code == scan::kIns : code == kSpace;
      if (place_ && markKey && ToggleMark()) continue;
      Move(code);
    }
  }

 private:
  const FileEntry& Selected() const { return list_[selection_.selected - 1]; }

  std::vector<std::string> Picked() const {
    std::vector<std::string> names;
    for (size_t k = 0; k < list_.size(); ++k) {
      if (marked_[k]) names.push_back(list_[k].name);
    }
    if (names.empty()) names.push_back(Selected().name);
    return names;
  }

  std::vector<std::string> Leave(std::vector<std::string> names) {
    TheConsole().DiscardWaitingKeys();
    if (place_) *place_ = SelectorPlace{GetCurrentDirectory(), selection_.selected, selection_.top};
    return names;
  }

  // Back where the bar was when the selector was left in this directory.
  void Restore() {
    if (!place_ || place_->directory != GetCurrentDirectory() || selection_.count == 0) return;
    selection_.selected = place_->selected;
    selection_.top = place_->top;
    MoveSelection(selection_, 0);  // within the list as it is now
    DrawAll();
  }

  // False when there is no file under the bar to mark.
  bool ToggleMark() {
    if (selection_.count == 0 || Selected().kind == kKindDirectory) return false;
    const size_t k = static_cast<size_t>(selection_.selected - 1);
    marked_[k] = !marked_[k];
    Move(scan::kDown);
    return true;
  }

  void Build() {
    SetWindow(1, 1, 80, 25);
    kit::SetColors(kit::palette::kPlain);
    ClearWindow();
    list_ = BuildFileList(sendKind_);
    marked_.assign(list_.size(), false);
    selection_ = Selection{1, 0, static_cast<int>(list_.size())};
    DrawAll();
  }

  void Rebuild() {
    TheConsole().DiscardWaitingKeys();
    Build();
  }

  void EnterDirectory(const std::string& name) {
    // A directory the user may not enter keeps the list as it is.
    if (ChangeDirectory(name)) {
      kit::ErrorBeep();
      return;
    }
    Rebuild();
  }

  void Move(uint8_t code) {
    const int previous = selection_.selected;
    if (MoveSelection(selection_, code)) {
      DrawAll();
      return;
    }
    DrawEntry(previous, false);
    DrawEntry(selection_.selected, true);
    DrawFullName();
  }

  void DrawAll() {
    MoveCursor(1, 1);
    kit::SetColors(kit::palette::kPlain);
    WriteText("[ENTER] to select a file");
    WriteText(std::string(26, ' '));
    kit::SetColors(kit::palette::kBright);
    WriteUtf8(FitDirectory(GetCurrentDirectory()));
    NewLine();
    kit::WriteAt(kit::palette::kPlain, 1, kListRows + 1, std::string(70, ' '));
    for (int k = 1; k <= kListRows; ++k) {
      const int index = selection_.top + k;
      DrawEntry(index, index == selection_.selected);
    }
    DrawFullName();
  }

  void DrawEntry(int index, bool selected) {
    if (index < 1 || index > selection_.count) return;
    const int row = index - selection_.top + 1;
    if (row < 2 || row > kListRows + 1) return;
    const FileEntry& entry = list_[index - 1];
    const bool marked = marked_[static_cast<size_t>(index - 1)];
    kit::WriteNameAt({EntryColor(entry, selected, marked), kit::kBlack}, 1, row, EntryLine(entry));
    Rest();
  }

  // The list cuts long names to 8 + 3 characters; the bottom row shows the
  // selected one whole.
  // Until the next key, the line the last send ended with stands there.
  void DrawFullName() {
    if (kit::RedrawFinal()) {
      Rest();
      return;
    }
    const std::string marks = MarkedSummary();
    const std::string name = !marks.empty() ? marks : selection_.count > 0 ? Selected().name : "";
    kit::WriteNameAt(kit::palette::kPlain, 1, kFullNameRow, Fit(name, kFullNameWidth));
    Rest();
  }

  // "3 files marked: 12,345 bytes", or "" when none is.
  std::string MarkedSummary() const {
    size_t count = 0;
    uint64_t bytes = 0;
    for (size_t k = 0; k < list_.size(); ++k) {
      if (!marked_[k]) continue;
      ++count;
      bytes += static_cast<uint64_t>(list_[k].size);
    }
    if (count == 0) return "";
    return std::to_string(count) + (count == 1 ? " file marked: " : " files marked: ") + kit::GroupDigits(bytes) +
           (bytes == 1 ? " byte" : " bytes");
  }

  void Rest() {
    kit::SetColors(kit::palette::kHidden);
    MoveCursor(1, 1);
  }

  // Asks before deleting the selected entry; "y" deletes it. False when
  // there is nothing to offer (no entry, or the parent).
  bool OfferDeletion() {
    if (selection_.count == 0 || Selected().name == "..") return false;
    const FileEntry& entry = Selected();
    kit::SetColors(kit::palette::kPlain);
    ClearWindow();
    if (entry.kind == kKindDirectory) {
      kit::WriteAt(kit::palette::kAsking, 28, 10, "Do you want really delete this directory");
      kit::WriteNameAt(kit::palette::kAsking, 47, 11, Fit(entry.name, 11));
      DrawFullName();
    } else {
      kit::WriteNameAt(kit::palette::kAsking, 30, 11, "Delete " + entry.name);
    }
    Rest();
    WaitForKey();
    const uint8_t answer = ReadKeyCode();
    if (answer == 0) ReadKeyCode();
    if (answer == 'y' && RemoveEntry(entry.name) != 0) kit::ErrorBeep();
    Rebuild();
    return true;
  }

  kit::SendKind sendKind_;
  SelectorPlace* place_;  // set when files may be marked
  std::vector<FileEntry> list_;
  std::vector<bool> marked_;  // beside list_
  Selection selection_;
};

}  // namespace

std::string SelectFile(kit::SendKind sendKind) {
  const std::vector<std::string> picked = Selector(sendKind).Run();
  return picked.empty() ? "" : picked.front();
}

std::vector<std::string> SelectFiles(kit::SendKind sendKind, SelectorPlace& place) {
  return Selector(sendKind, &place).Run();
}

}  // namespace selector

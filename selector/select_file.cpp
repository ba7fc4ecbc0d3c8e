#include "selector/select_file.h"

#include <string>
#include <vector>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keys.h"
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
  explicit Selector(kit::SendKind sendKind) : sendKind_(sendKind) {}

  std::string Run() {
    Build();
    bool afterZero = false;  // the previous code was the 0 of an extended key
    for (;;) {
      WaitForKey();
      const uint8_t code = ReadKeyCode();
      const bool extended = afterZero;
      afterZero = code == 0 && !extended;
      if (code == kEsc) return Leave("");
      if (code == kEnter && selection_.count > 0) {
        const FileEntry& entry = Selected();
        if (entry.kind != kKindDirectory) return Leave(entry.name);
        EnterDirectory(entry.name);
        continue;
      }
      // Only the Del key itself deletes, not the letter with its code.
      if (code == scan::kDel && extended && OfferDeletion()) continue;
      Move(code);
    }
  }

 private:
  const FileEntry& Selected() const { return list_[selection_.selected - 1]; }

  std::string Leave(std::string name) {
    TheConsole().DiscardWaitingKeys();
    return name;
  }

  void Build() {
    SetWindow(1, 1, 80, 25);
    kit::SetColors(kit::palette::kPlain);
    ClearWindow();
    list_ = BuildFileList(sendKind_);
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
    kit::WriteNameAt({EntryColor(entry, selected), kit::kBlack}, 1, row, EntryLine(entry));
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
    const std::string name = selection_.count > 0 ? Selected().name : "";
    kit::WriteNameAt(kit::palette::kPlain, 1, kFullNameRow, Fit(name, kFullNameWidth));
    Rest();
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
  std::vector<FileEntry> list_;
  Selection selection_;
};

}  // namespace

std::string SelectFile(kit::SendKind sendKind) { return Selector(sendKind).Run(); }

}  // namespace selector

// What a file editor does with its text, apart from drawing: the cursor and
// selection, editing within the size limit, one level of undo, the
// clipboard, search and replace, loading and saving. The editor view turns
// keys and the mouse into these operations.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "editor/text_buffer.h"
#include "editor/text_lines.h"

namespace editor {

enum class Motion {
  kCharLeft, kCharRight, kWordLeft, kWordRight,
  kLineStart, kLineEnd, kLineUp, kLineDown,
  kPageUp, kPageDown, kTextStart, kTextEnd,
};

class TextEditor {
 public:
  TextEditor() = default;
  TextEditor(const TextEditor&) = delete;
  TextEditor& operator=(const TextEditor&) = delete;
  ~TextEditor();

  // The editor whose text Cut and Copy fill and Paste reads (none: no
  // clipboard, and those commands do nothing).
  static TextEditor* clipboard();
  static void SetClipboard(TextEditor* editor);

  // Loads the file (a full path); reports the failure and returns false
  // when it cannot. The editor then names that file either way.
  bool Load(const std::string& fullPath);
  const TextBuffer& text() const { return text_; }
  const std::string& fileName() const { return fileName_; }
  bool modified() const { return modified_; }
  bool overwrite() const { return overwrite_; }
  void ToggleOverwrite() { overwrite_ = !overwrite_; }

  size_t cursor() const { return cursor_; }
  size_t selectionStart() const { return std::min(cursor_, anchor_); }
  size_t selectionEnd() const { return std::max(cursor_, anchor_); }
  bool HasSelection() const { return cursor_ != anchor_; }
  std::string SelectedText() const;

  // Moving the cursor; with `select` the selection stretches from where it
  // was anchored, otherwise it is dropped.
  void MoveTo(size_t pos, bool select = false);
  void Move(Motion motion, bool select = false);
  void Select(size_t from, size_t to);  // cursor at `to`
  void SelectWordAt(size_t pos);        // the word around pos, if any

  // Edits. Each replaces the selection when there is one, refuses (with the
  // out-of-memory report, nothing changed) what would pass the size limit,
  // and returns whether it was done.
  bool InsertText(std::string_view text);
  bool TypeChar(char32_t c);  // as UTF-8; minds overwrite mode
  bool NewLine();            // CR LF
  bool DeleteBackward();
  bool DeleteForward();
  bool DeleteSelection();
  bool DeleteLine();  // the cursor's line with its line end

  bool Cut();
  bool Copy();
  bool Paste();
  bool CanUndo() const { return !undo_.removed.empty() || undo_.inserted > 0; }
  void Undo();

  // The Find, Replace and Search again commands, with the shared settings.
  void Find();
  void Replace();
  void SearchAgain();

  // Save (through Save as without a name), Save as; whether the text was
  // written.
  bool Save();
  bool SaveAs();
  // Asked before the editor closes: true when it may (the clipboard and an
  // unchanged text always may).
  bool AgreeToClose();

  // Scrolling: the first shown line and column, kept around the cursor for
  // a view of the given size.
  void SetViewSize(int width, int height);
  int topLine() const { return topLine_; }
  int leftColumn() const { return leftColumn_; }
  void ScrollTo(int line, int column);
  void TrackCursor();
  int cursorLine() const { return LineOfCursor(); }
  // The width of the longest line (for the horizontal scroll bar), measured
  // again only after an edit that may have shortened it.
  int longestLine() const;
  int cursorColumn() const { return ColumnAt(cursor_); }
  // The column of pos within its line. Worked out from the last column
  // asked for when that is on the same line, so that the cursor's column in
  // a long line costs the characters between, not the line.
  int ColumnAt(size_t pos) const;
  // The character of the line starting at lineStart shown at `column` (see
  // PlaceAtColumn), found the same way.
  Place PlaceAt(size_t lineStart, int column) const;

  // Called when a search or replace shows a match, before it asks anything,
  // so that the view can show it; and when the file name changes.
  std::function<void()> revealed;
  std::function<void()> renamed;

 private:
  struct UndoRecord {
    size_t pos = 0;        // where the edit happened
    std::string removed;   // the bytes it took away
    size_t inserted = 0;   // how many bytes it put there instead
  };

  bool Edit(size_t pos, size_t count, std::string_view text);
  // The last place whose column was worked out, if the text is still the
  // same and it lies on the line starting at lineStart.
  bool MarkOnLine(size_t lineStart) const;
  void SetMark(Place place) const;
  // Whether an edit at pos (where a character started) that put in and took
  // out no line break left the column of pos as it was.
  bool ColumnKept(size_t pos) const;
  bool StartsCharacter(size_t pos) const;
  // Replaces text in the buffer, keeping the longest line's width known.
  void ReplaceText(size_t pos, size_t count, std::string_view text);
  void RecordUndo(size_t pos, const std::string& removed, size_t inserted);
  void DoSearchReplace();
  bool SaveFile();
  int LineOfCursor() const;
  void Reveal();

  TextBuffer text_;
  std::string fileName_;
  size_t cursor_ = 0;
  size_t anchor_ = 0;
  bool overwrite_ = false;
  bool modified_ = false;
  UndoRecord undo_;
  bool undoOpen_ = false;  // the next edit at the cursor joins the record
  int goalColumn_ = -1;    // kept across up and down moves
  int topLine_ = 0;
  int leftColumn_ = 0;
  int viewWidth_ = 1;
  int viewHeight_ = 1;
  mutable int longest_ = -1;  // -1: not known
  mutable Place mark_;
  mutable uint64_t markVersion_ = ~uint64_t{0};  // the text's version when marked
};

}  // namespace editor

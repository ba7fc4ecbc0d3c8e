#include "editor/text_editor.h"

#include <filesystem>
#include <new>

#include "editor/editor_dialogs.h"
#include "editor/editor_session.h"
#include "editor/search_settings.h"
#include "editor/text_file.h"
#include "editor/text_lines.h"

namespace editor {

namespace {

SearchSettings& Search() { return CurrentEditorSession().search; }

void ReportOutOfMemory() { CurrentDialogs().Report(EditorMessage::kOutOfMemory, ""); }

// A file of the user's at the name, or behind its link. (What is no file
// at all is refused by the save itself.)
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

TextEditor::~TextEditor() {
  TextEditor*& board = CurrentEditorSession().clipboard;
  if (board == this) board = nullptr;
}

TextEditor* TextEditor::clipboard() { return CurrentEditorSession().clipboard; }
void TextEditor::SetClipboard(TextEditor* editor) { CurrentEditorSession().clipboard = editor; }

bool TextEditor::Load(const std::string& fullPath) {
  fileName_ = fullPath;
  EditorMessage failure;
  if (!LoadTextFile(fullPath, text_, failure)) {
    CurrentDialogs().Report(failure, fullPath);
    return false;
  }
  cursor_ = anchor_ = 0;
  undo_ = {};
  modified_ = false;
  longest_ = -1;
  return true;
}

std::string TextEditor::SelectedText() const {
  return text_.Slice(selectionStart(), selectionEnd() - selectionStart());
}

// --- Cursor ---------------------------------------------------------------

void TextEditor::MoveTo(size_t pos, bool select) {
  cursor_ = std::min(pos, text_.size());
  if (!select) anchor_ = cursor_;
  undoOpen_ = false;
  goalColumn_ = -1;
}

void TextEditor::Select(size_t from, size_t to) {
  MoveTo(from);
  MoveTo(to, true);
}

void TextEditor::SelectWordAt(size_t pos) {
  size_t start = std::min(pos, text_.size()), end = start;
  while (WordBefore(text_, start)) start = PrevCharStart(text_, start);
  while (WordAt(text_, end)) end = NextCharPos(text_, end);
  if (start == end) {
    MoveTo(pos);
  } else {
    Select(start, end);
  }
}

void TextEditor::Move(Motion motion, bool select) {
  bool vertical = motion == Motion::kLineUp || motion == Motion::kLineDown ||
                  motion == Motion::kPageUp || motion == Motion::kPageDown;
  int lines = 0;
  size_t to = cursor_;
  switch (motion) {
    case Motion::kCharLeft: to = PrevCharPos(text_, cursor_); break;
    case Motion::kCharRight: to = NextCharPos(text_, cursor_); break;
    case Motion::kWordLeft: to = PrevWordPos(text_, cursor_); break;
    case Motion::kWordRight: to = NextWordPos(text_, cursor_); break;
    case Motion::kLineStart: to = LineStart(text_, cursor_); break;
    case Motion::kLineEnd: to = LineEnd(text_, cursor_); break;
    case Motion::kTextStart: to = 0; break;
    case Motion::kTextEnd: to = text_.size(); break;
    case Motion::kLineUp: lines = -1; break;
    case Motion::kLineDown: lines = 1; break;
    case Motion::kPageUp: lines = -std::max(1, viewHeight_ - 1); break;
    case Motion::kPageDown: lines = std::max(1, viewHeight_ - 1); break;
  }
  if (vertical) {
    if (goalColumn_ < 0) goalColumn_ = cursorColumn();
    int line = std::max(0, LineOfCursor() + lines);
    to = PlaceAt(LineAt(text_, line), goalColumn_).pos;
    if (motion == Motion::kPageUp || motion == Motion::kPageDown) {
      // The view turns a page with the cursor, but never past the last page.
      int lastTop = std::max(0, LineCount(text_) - viewHeight_);
      topLine_ = std::clamp(topLine_ + lines, 0, std::max(lastTop, topLine_));
    }
    int goal = goalColumn_;
    MoveTo(to, select);
    goalColumn_ = goal;
    return;
  }
  MoveTo(to, select);
}

// --- Editing --------------------------------------------------------------

bool TextEditor::Edit(size_t pos, size_t count, std::string_view text) {
  if (!text_.Fits(count, text.size())) {
    ReportOutOfMemory();
    return false;
  }
  std::string removed = text_.Slice(pos, count);
  try {
    ReplaceText(pos, count, text);
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
    return false;
  }
  RecordUndo(pos, removed, text.size());
  cursor_ = anchor_ = pos + text.size();
  modified_ = true;
  goalColumn_ = -1;
  return true;
}

namespace {

bool HasBreak(std::string_view bytes) { return bytes.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

void TextEditor::ReplaceText(size_t pos, size_t count, std::string_view text) {
  // Lines the edit did not touch keep their widths: only when the widest of
  // the touched ones was the longest and has become shorter must the whole
  // text be measured again. Within one line the widths are measured from
  // the edit on, its column being known.
  const bool oneLine = !HasBreak(text) && !HasBreak(text_.Slice(pos, count));
  const bool boundary = StartsCharacter(pos);
  const Place at{pos, oneLine ? ColumnAt(pos) : 0};
  const auto width = [&](size_t to) {
    return oneLine ? ColumnFrom(text_, at, LineEnd(text_, at.pos)) : WidestLine(text_, pos, to);
  };
  int before = longest_ >= 0 ? width(pos + count) : 0;
  text_.Replace(pos, count, text);
  const bool kept = oneLine && boundary && ColumnKept(pos);
  if (kept) SetMark(at);
  if (longest_ < 0) return;
  int after = kept || !oneLine ? width(pos + text.size()) : WidestLine(text_, pos, pos + text.size());
  longest_ = before == longest_ && after < before ? -1 : std::max(longest_, after);
}

bool TextEditor::StartsCharacter(size_t pos) const {
  // Read from the line's start, every byte but a continuation byte starts a
  // character; a continuation byte may, or may be inside one (a paste can
  // put the cursor there, joining a lone lead byte to what follows).
  return pos >= text_.size() || (text_[pos] & 0xC0) != 0x80;
}

bool TextEditor::ColumnKept(size_t pos) const {
  // The bytes before pos are as they were; its line would start elsewhere
  // after a CR (an LF put after it joins the pair), and a character before
  // it could take in a continuation byte now at pos.
  if (pos > 0 && text_[pos - 1] == kCR) return false;
  return StartsCharacter(pos);
}

bool TextEditor::MarkOnLine(size_t lineStart) const {
  return markVersion_ == text_.version() && mark_.pos >= lineStart && LineStart(text_, mark_.pos) == lineStart;
}

void TextEditor::SetMark(Place place) const {
  mark_ = place;
  markVersion_ = text_.version();
}

int TextEditor::ColumnAt(size_t pos) const {
  pos = std::min(pos, text_.size());
  // Only a place where a character starts is remembered, or found from one.
  if (!StartsCharacter(pos)) return ColumnOf(text_, pos);
  size_t start = LineStart(text_, pos);
  Place from{start, 0};
  if (MarkOnLine(start) && mark_.pos <= pos) {
    from = mark_;
  } else if (MarkOnLine(start) && text_.Slice(pos, mark_.pos - pos).find('\t') == std::string::npos) {
    // Back from the mark: without a tab between, the columns between do not
    // depend on where they start.
    SetMark({pos, mark_.column - ColumnFrom(text_, {pos, 0}, mark_.pos)});
    return mark_.column;
  }
  SetMark({pos, ColumnFrom(text_, from, pos)});
  return mark_.column;
}

Place TextEditor::PlaceAt(size_t lineStart, int column) const {
  Place from{lineStart, 0};
  if (MarkOnLine(lineStart) && mark_.column <= column) from = mark_;
  return PlaceAtColumn(text_, from, column);
}

int TextEditor::longestLine() const {
  if (longest_ < 0) longest_ = WidestLine(text_, 0, text_.size());
  return longest_;
}

void TextEditor::RecordUndo(size_t pos, const std::string& removed, size_t inserted) {
  size_t end = undo_.pos + undo_.inserted;  // the end of the last edit's text
  if (undoOpen_ && pos == end) {
    // Typing on, deleting forward or overwriting at the cursor.
    undo_.removed += removed;
    undo_.inserted += inserted;
  } else if (undoOpen_ && inserted == 0 && pos + removed.size() == end) {
    // Backspace: first over what was typed, then over older text.
    if (pos >= undo_.pos) {
      undo_.inserted -= removed.size();
    } else {
      undo_.removed = removed.substr(0, undo_.pos - pos) + undo_.removed;
      undo_.pos = pos;
      undo_.inserted = 0;
    }
  } else {
    undo_ = {pos, removed, inserted};
  }
  undoOpen_ = true;
}

void TextEditor::Undo() {
  if (!CanUndo()) return;
  UndoRecord record = std::move(undo_);
  try {
    ReplaceText(record.pos, record.inserted, record.removed);
  } catch (const std::bad_alloc&) {
    undo_ = std::move(record);
    ReportOutOfMemory();
    return;
  }
  undo_ = {};
  modified_ = true;
  Select(record.pos, record.pos + record.removed.size());
}

bool TextEditor::InsertText(std::string_view text) {
  size_t start = selectionStart();
  return Edit(start, selectionEnd() - start, text);
}

bool TextEditor::TypeChar(char32_t c) {
  std::string one = platform::EncodeUtf8(c);
  if (one.empty()) return false;
  if (overwrite_ && !HasSelection() && cursor_ < LineEnd(text_, cursor_)) {
    return Edit(cursor_, NextCharPos(text_, cursor_) - cursor_, one);
  }
  return InsertText(one);
}

bool TextEditor::NewLine() { return InsertText("\r\n"); }

bool TextEditor::DeleteBackward() {
  if (HasSelection()) return DeleteSelection();
  size_t from = PrevCharPos(text_, cursor_);
  return from < cursor_ && Edit(from, cursor_ - from, {});
}

bool TextEditor::DeleteForward() {
  if (HasSelection()) return DeleteSelection();
  size_t to = NextCharPos(text_, cursor_);
  return to > cursor_ && Edit(cursor_, to - cursor_, {});
}

bool TextEditor::DeleteSelection() { return HasSelection() && InsertText({}); }

bool TextEditor::DeleteLine() {
  size_t start = LineStart(text_, cursor_), end = NextLineStart(text_, cursor_);
  return end > start && Edit(start, end - start, {});
}

// --- Clipboard ------------------------------------------------------------

bool TextEditor::Copy() {
  TextEditor* board = clipboard();
  if (!board || board == this || !HasSelection()) return false;
  std::string text = SelectedText();
  try {
    board->text_.Assign(text);
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
    return false;
  }
  board->undo_ = {};
  board->longest_ = -1;
  board->Select(0, text.size());
  return true;
}

bool TextEditor::Cut() { return Copy() && DeleteSelection(); }

bool TextEditor::Paste() {
  TextEditor* board = clipboard();
  if (!board || board == this || !board->HasSelection()) return false;
  return InsertText(board->SelectedText());
}

// --- Search ---------------------------------------------------------------

void TextEditor::Find() {
  SearchSettings& search = Search();
  std::string text = search.findText;
  uint16_t options = search.options;
  if (!CurrentDialogs().AskFind(text, options)) return;
  constexpr uint16_t kOwn = option::kCaseSensitive | option::kWholeWordsOnly;
  search.findText = LimitSearchText(text);
  search.options = ((search.options & ~kOwn) | (options & kOwn)) & ~option::kDoReplace;
  DoSearchReplace();
}

void TextEditor::Replace() {
  SearchSettings& search = Search();
  std::string find = search.findText, replace = search.replaceText;
  uint16_t options = search.options;
  if (!CurrentDialogs().AskReplace(find, replace, options)) return;
  constexpr uint16_t kOwn = option::kCaseSensitive | option::kWholeWordsOnly |
                            option::kPromptOnReplace | option::kReplaceAll;
  search.findText = LimitSearchText(find);
  search.replaceText = LimitSearchText(replace);
  search.options = (search.options & ~kOwn) | (options & kOwn) | option::kDoReplace;
  DoSearchReplace();
}

void TextEditor::SearchAgain() { DoSearchReplace(); }

void TextEditor::DoSearchReplace() {
  constexpr uint16_t kReplacingAll = option::kReplaceAll | option::kDoReplace;
  // All, answered to a prompt, goes on as a replace-all without prompting.
  uint16_t options = Search().options;
  Answer answer;
  do {
    answer = Answer::kCancel;
    Match match = FindText(text_, cursor_, Search().findText, options);
    if (match.pos == std::string::npos) {
      if ((options & kReplacingAll) != kReplacingAll) CurrentDialogs().Report(EditorMessage::kSearchFailed, "");
      break;
    }
    Select(match.pos, match.pos + match.length);
    if (options & option::kDoReplace) {
      answer = Answer::kYes;
      if (options & option::kPromptOnReplace) {
        Reveal();
        answer = CurrentDialogs().Ask(EditorQuestion::kReplaceThis, "");
      }
      if (answer == Answer::kAll) options = (options | option::kReplaceAll) & ~option::kPromptOnReplace;
      bool replace = answer == Answer::kYes || answer == Answer::kAll;
      if (replace && !InsertText(Search().replaceText)) break;
    }
  } while (answer != Answer::kCancel && (options & option::kReplaceAll));
  Reveal();
}

void TextEditor::Reveal() {
  TrackCursor();
  if (revealed) revealed();
}

// --- Files ----------------------------------------------------------------

bool TextEditor::Save() { return fileName_.empty() ? SaveAs() : SaveFile(); }

bool TextEditor::SaveAs() {
  std::string name = fileName_;
  if (!CurrentDialogs().AskFileName(name) || name.empty()) return false;
  const std::string path = FullPath(name);
  // Another file of that name is the user's: replaced only when they say so.
  if (path != fileName_ && FileExists(path) &&
      CurrentDialogs().Ask(EditorQuestion::kReplaceFile, path) != Answer::kYes)
    return false;
  fileName_ = path;
  if (renamed) renamed();
  return SaveFile();
}

bool TextEditor::SaveFile() {
  EditorMessage failure;
  if (!SaveTextFile(fileName_, text_, Search().options & option::kBackupFiles, failure)) {
    CurrentDialogs().Report(failure, fileName_);
    return false;
  }
  modified_ = false;
  return true;
}

bool TextEditor::AgreeToClose() {
  if (clipboard() == this || !modified_) return true;
  bool untitled = fileName_.empty();
  Answer answer = CurrentDialogs().Ask(
      untitled ? EditorQuestion::kSaveUntitled : EditorQuestion::kSaveModified, fileName_);
  if (answer == Answer::kYes) return Save();
  // No lets the window go without saving; the text still counts as changed,
  // so that when another window stops the exit, this one asks again later.
  return answer == Answer::kNo;
}

// --- Scrolling ------------------------------------------------------------

void TextEditor::SetViewSize(int width, int height) {
  viewWidth_ = std::max(1, width);
  viewHeight_ = std::max(1, height);
}

void TextEditor::ScrollTo(int line, int column) {
  topLine_ = std::clamp(line, 0, std::max(0, LineCount(text_) - 1));
  leftColumn_ = std::max(0, column);
}

void TextEditor::TrackCursor() {
  int line = LineOfCursor(), column = cursorColumn();
  if (line < topLine_) topLine_ = line;
  if (line >= topLine_ + viewHeight_) topLine_ = line - viewHeight_ + 1;
  if (column < leftColumn_) leftColumn_ = column;
  if (column >= leftColumn_ + viewWidth_) leftColumn_ = column - viewWidth_ + 1;
}

int TextEditor::LineOfCursor() const { return LineNumber(text_, cursor_); }


}  // namespace editor

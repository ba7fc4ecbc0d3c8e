#include "editor/file_editor.h"

#include <algorithm>
#include <cstdio>

#include "editor/editor_application.h"
#include "editor/editor_session.h"
#include "editor/text_lines.h"
#include "tui/app.h"
#include "tui/commands.h"
#include "tui/scroll_bar.h"
#include "tui/window.h"

namespace editor {

namespace {

using tui::Event;
using tui::EventType;
namespace cmd = tui::cmd;
namespace key = tui::key;

constexpr int kWheelLines = 3;
constexpr uint16_t kCtrlY = 0x1519;  // deletes the line

// The commands a file editor turns on while it is active.
constexpr uint16_t kEditorCommands[] = {cmd::kCut,     cmd::kCopy,        cmd::kPaste,     cmd::kUndo,
                                        cmd::kClear,   cmd::kSave,        cmd::kSaveAs,    cmd::kFind,
                                        cmd::kReplace, cmd::kSearchAgain, kSendTextCommand};

struct KeyMotion {
  uint16_t key;
  Motion motion;
};
constexpr KeyMotion kKeyMotions[] = {
    {key::kLeft, Motion::kCharLeft},       {key::kRight, Motion::kCharRight},
    {key::kCtrlLeft, Motion::kWordLeft},   {key::kCtrlRight, Motion::kWordRight},
    {key::kHome, Motion::kLineStart},      {key::kEnd, Motion::kLineEnd},
    {key::kUp, Motion::kLineUp},           {key::kDown, Motion::kLineDown},
    {key::kPgUp, Motion::kPageUp},         {key::kPgDn, Motion::kPageDown},
    {key::kCtrlHome, Motion::kTextStart},  {key::kCtrlEnd, Motion::kTextEnd},
    {key::kCtrlPgUp, Motion::kTextStart},  {key::kCtrlPgDn, Motion::kTextEnd},
};

}  // namespace

// --- Position indicator ----------------------------------------------------

PositionIndicator::PositionIndicator(tui::Area bounds) : Widget(bounds) {
  SetFollow(tui::follow::kTop | tui::follow::kBottom);
}

void PositionIndicator::SetPosition(int line, int column, bool modified) {
  line_ = line;
  column_ = column;
  modified_ = modified;
}

std::string PositionIndicator::Text() const {
  char text[32];
  std::snprintf(text, sizeof text, "%c%d:%d ", modified_ ? '*' : ' ', line_, column_);
  return text;
}


void PositionIndicator::Draw(tui::Canvas& canvas) {
  tui::Window* window = OwnerWindow();
  bool active = window != nullptr && window->IsFocused();
  const tui::WindowColors& c = Colors();
  uint8_t attr = active ? c.frameActive : c.framePassive;
  canvas.Fill({0, 0, width(), 1}, active ? 0xCD : 0xC4, attr);
  canvas.Text(1, 0, Text(), attr);
}

// --- File editor ------------------------------------------------------------

FileEditor::FileEditor(tui::Area bounds, tui::ScrollBar* horizontal, tui::ScrollBar* vertical,
                       PositionIndicator* indicator, const std::string& fullPath)
    : Widget(bounds), horizontal_(horizontal), vertical_(vertical), indicator_(indicator) {
  SetOptions(tui::opt::kSelectable);
  SetFollow(tui::follow::kRight | tui::follow::kBottom);
  ShowCursor(true);
  editor_.SetViewSize(bounds.w, bounds.h);
  editor_.revealed = [this] { Refresh(false); };
  if (!fullPath.empty()) loaded_ = editor_.Load(fullPath);
  Refresh(true);
}

void FileEditor::Draw(tui::Canvas& canvas) {
  const tui::WindowColors& c = Colors();  // looked up once: it searches the owners
  const TextBuffer& text = editor_.text();
  const int lines = LineCount(text);
  for (int y = 0; y < height(); ++y) {
    canvas.Fill({0, y, width(), 1}, ' ', c.text);
    int line = editor_.topLine() + y;
    if (line < lines) DrawLine(canvas, c, y, LineAt(text, line));
  }
}

void FileEditor::DrawLine(tui::Canvas& canvas, const tui::WindowColors& c, int y, size_t start) {
  const TextBuffer& text = editor_.text();
  const size_t selStart = editor_.selectionStart(), selEnd = editor_.selectionEnd();
  const int left = editor_.leftColumn();
  const size_t end = LineEnd(text, start);
  // Only what is shown is decoded: the characters left of the view are
  // stepped over, from the cursor's column when this is its line.
  Place at = editor_.PlaceAt(start, left);
  while (at.pos < end && at.column - left < width()) {
    uint8_t attr = at.pos >= selStart && at.pos < selEnd ? c.selectedText : c.text;
    Place next = StepAt(text, at.pos, at.column);
    const uint8_t first = text[at.pos];
    if (first == kTab) {
      canvas.Fill({at.column - left, y, next.column - at.column, 1}, ' ', attr);
    } else {
      canvas.PutWide(at.column - left, y, first < 0x80 ? first : GlyphAt(text, at.pos), attr);
    }
    at = next;
  }
  // A selected line break shows as one selected cell after the line.
  if (at.pos == end && end < text.size() && end >= selStart && end < selEnd) {
    canvas.Put(at.column - left, y, ' ', c.selectedText);
  }
}

void FileEditor::HandleEvent(tui::Event& event) {
  Widget::HandleEvent(event);
  Dispatch(event);
  if (Active()) UpdateCommands(true);
}

bool FileEditor::Active() const {
  // Focus alone is not enough while the window is still being built: the
  // chain must reach the running application.
  if (!IsFocused()) return false;
  const tui::Widget* top = this;
  while (top->owner() != nullptr) top = top->owner();
  return top == tui::App::Current();
}

void FileEditor::Dispatch(tui::Event& event) {
  switch (event.type) {
    case EventType::kKey:
      if (!HandleKey(event)) return;
      event.Handled();
      Refresh(true);
      return;
    case EventType::kCommand:
      if (!HandleCommand(event.command)) return;
      event.Handled();
      Refresh(true);
      return;
    case EventType::kBroadcast:
      if (event.command == cmd::kScrollBarChanged &&
          (event.source == horizontal_ || event.source == vertical_)) {
        editor_.ScrollTo(vertical_ ? vertical_->value() : editor_.topLine(),
                         horizontal_ ? horizontal_->value() : editor_.leftColumn());
        Refresh(false);
      }
      return;
    case EventType::kMouseDown:
    case EventType::kMouseWheel:
      HandleMouse(event);
      return;
    default:
      return;
  }
}

bool FileEditor::HandleKey(const tui::Event& event) {
  const bool shift = (event.shift & platform::kShift) != 0;
  for (const KeyMotion& m : kKeyMotions) {
    if (event.keyCode == m.key) {
      editor_.Move(m.motion, shift);
      return true;
    }
  }
  switch (event.keyCode) {
    case key::kIns: editor_.ToggleOverwrite(); return true;
    case key::kDel: editor_.DeleteForward(); return true;
    case key::kBackspace: editor_.DeleteBackward(); return true;
    case key::kEnter: editor_.NewLine(); return true;
    case key::kTab: editor_.TypeChar(kTab); return true;
    case kCtrlY: editor_.DeleteLine(); return true;
    default: break;
  }
  char32_t c = event.TypedChar();
  if (c == 0 || (event.shift & (platform::kAlt | platform::kCtrl)) == platform::kAlt) return false;
  editor_.TypeChar(c);
  return true;
}

bool FileEditor::HandleCommand(uint16_t command) {
  if (!tui::CommandEnabled(command)) return false;
  switch (command) {
    case cmd::kCut: editor_.Cut(); return true;
    case cmd::kCopy: editor_.Copy(); return true;
    case cmd::kPaste: editor_.Paste(); return true;
    case cmd::kUndo: editor_.Undo(); return true;
    case cmd::kClear: editor_.DeleteSelection(); return true;
    case cmd::kSave: editor_.Save(); return true;
    case cmd::kSaveAs: editor_.SaveAs(); return true;
    case cmd::kFind: editor_.Find(); return true;
    case cmd::kReplace: editor_.Replace(); return true;
    case cmd::kSearchAgain: editor_.SearchAgain(); return true;
    default: return false;
  }
}

size_t FileEditor::PositionAt(tui::Point screen) const {
  tui::Point p = ToLocal(screen);
  int line = std::max(0, editor_.topLine() + p.y);
  int column = std::max(0, editor_.leftColumn() + p.x);
  const TextBuffer& text = editor_.text();
  if (line >= LineCount(text)) return text.size();
  return editor_.PlaceAt(LineAt(text, line), column).pos;
}

void FileEditor::HandleMouse(tui::Event& event) {
  bool wheel = event.type == EventType::kMouseWheel;
  event.Handled();
  if (wheel) {
    editor_.ScrollTo(editor_.topLine() + event.wheel * kWheelLines, editor_.leftColumn());
    Refresh(false);
    return;
  }
  bool extend = (event.shift & platform::kShift) != 0;
  bool word = event.doubleClick;
  if (word) {
    editor_.SelectWordAt(PositionAt(event.where));
  } else {
    editor_.MoveTo(PositionAt(event.where), extend);
  }
  Refresh(true);
  // Dragging selects (a double click keeps its word); pointing past an
  // edge scrolls.
  tui::App* app = tui::App::Current();
  if (app == nullptr) return;
  for (;;) {
    Event e;
    app->NextEvent(e);
    bool up = e.type == EventType::kMouseUp;
    if (!word && (up || e.type == EventType::kMouseMove)) {
      editor_.MoveTo(PositionAt(e.where), true);
      Refresh(true);
    }
    if (up) return;
  }
}

bool FileEditor::Valid(uint16_t command) {
  if (command == tui::kValidOnInsert) return loaded_;
  if (command == cmd::kClose || command == cmd::kQuit) return editor_.AgreeToClose();
  return true;
}

void FileEditor::OnFocusChanged(bool focused) { UpdateCommands(focused && Active()); }

void FileEditor::OnResize() {
  editor_.SetViewSize(width(), height());
  Refresh(true);
}

void FileEditor::UpdateCommands(bool active) {
  if (!active) {
    for (uint16_t c : kEditorCommands) tui::DisableCommand(c);
    return;
  }
  TextEditor* board = TextEditor::clipboard();
  bool isBoard = board == &editor_;
  bool selected = editor_.HasSelection();
  tui::SetCommandEnabled(cmd::kUndo, editor_.CanUndo());
  tui::SetCommandEnabled(cmd::kCut, selected && board != nullptr && !isBoard);
  tui::SetCommandEnabled(cmd::kCopy, selected && board != nullptr && !isBoard);
  tui::SetCommandEnabled(cmd::kClear, selected);
  tui::SetCommandEnabled(cmd::kPaste, board != nullptr && !isBoard && board->HasSelection());
  tui::EnableCommands({cmd::kFind, cmd::kReplace, cmd::kSearchAgain, cmd::kSave, cmd::kSaveAs});
  tui::SetCommandEnabled(kSendTextCommand, !isBoard && static_cast<bool>(CurrentEditorSession().sendText));
}

void FileEditor::Refresh(bool followCursor) {
  if (followCursor) editor_.TrackCursor();
  const TextBuffer& text = editor_.text();
  if (vertical_) {
    vertical_->SetParams(editor_.topLine(), 0, LineCount(text) - 1, std::max(1, height() - 1), 1);
  }
  if (horizontal_) {
    horizontal_->SetParams(editor_.leftColumn(), 0, std::max(0, editor_.longestLine() - width() + 1),
                           std::max(1, width() / 2), 1);
  }
  if (indicator_) {
    indicator_->SetPosition(editor_.cursorLine() + 1, editor_.cursorColumn() + 1, editor_.modified());
  }
  SetCursor(editor_.cursorColumn() - editor_.leftColumn(), editor_.cursorLine() - editor_.topLine());
}

}  // namespace editor

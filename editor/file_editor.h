// The file editor view inside an editor window: draws its text with the
// selection and the cursor, turns keys, the mouse and the editing commands
// into text editor operations, and keeps the scroll bars, the position
// indicator and the enabled commands in step.
#pragma once

#include <string>

#include "editor/text_editor.h"
#include "tui/widget.h"

namespace tui {
class ScrollBar;
}

namespace editor {

// Line and column of the cursor (1-based) on the window's bottom edge,
// with a star while the text has unsaved changes.
class PositionIndicator : public tui::Widget {
 public:
  static constexpr int kWidth = 14;
  explicit PositionIndicator(tui::Area bounds);
  void SetPosition(int line, int column, bool modified);
  // " 12:5 ", the star in front when modified.
  std::string Text() const;
  void Draw(tui::Canvas& canvas) override;

 private:
  int line_ = 1;
  int column_ = 1;
  bool modified_ = false;
};

class FileEditor : public tui::Widget {
 public:
  // Loads the file when fullPath is not empty; loaded() tells whether the
  // editor is usable (a failed load has already been reported).
  FileEditor(tui::Area bounds, tui::ScrollBar* horizontal, tui::ScrollBar* vertical,
             PositionIndicator* indicator, const std::string& fullPath);

  TextEditor& editor() { return editor_; }
  const TextEditor& editor() const { return editor_; }
  bool loaded() const { return loaded_; }
  // Called when Save as gave the text a new name.
  void SetRenamed(std::function<void()> renamed) { editor_.renamed = std::move(renamed); }

  void Draw(tui::Canvas& canvas) override;
  void HandleEvent(tui::Event& event) override;
  bool Valid(uint16_t command) override;
  void OnFocusChanged(bool focused) override;
  void OnResize() override;

  // Turns the editing commands on as they apply to this editor, or all off.
  void UpdateCommands(bool active);

 private:
  bool Active() const;
  // One line of the text, from its start, on row y.
  void DrawLine(tui::Canvas& canvas, const tui::WindowColors& c, int y, size_t start);
  void Dispatch(tui::Event& event);
  bool HandleKey(const tui::Event& event);
  bool HandleCommand(uint16_t command);
  void HandleMouse(tui::Event& event);
  size_t PositionAt(tui::Point screen) const;
  // After anything that may have moved the cursor or changed the text.
  void Refresh(bool followCursor);

  TextEditor editor_;
  tui::ScrollBar* horizontal_;
  tui::ScrollBar* vertical_;
  PositionIndicator* indicator_;
  bool loaded_ = true;
};

}  // namespace editor

#include "editor/editor_window.h"

#include <algorithm>
#include <memory>

#include "editor/file_editor.h"
#include "tui/scroll_bar.h"

namespace editor {

EditorWindow::EditorWindow(tui::Area bounds, const std::string& fullPath)
    : Window(bounds, "", tui::Scheme::kBlue) {
  AddOptions(tui::opt::kTileable);
  tui::ScrollBar* vertical = AddScrollBar(true);
  // The horizontal bar leaves the left of the bottom edge to the indicator.
  constexpr int kBarStart = PositionIndicator::kWidth + 2;
  auto bar = std::make_unique<tui::ScrollBar>(
      tui::Area{kBarStart, height() - 1, std::max(2, width() - kBarStart - 2), 1});
  bar->SetFollow(tui::follow::kTop | tui::follow::kBottom | tui::follow::kRight);
  tui::ScrollBar* horizontal = Insert(std::move(bar));
  auto* indicator = Insert(std::make_unique<PositionIndicator>(
      tui::Area{2, height() - 1, PositionIndicator::kWidth, 1}));
  editor_ = Insert(std::make_unique<FileEditor>(Interior(), horizontal, vertical, indicator, fullPath));
  editor_->SetRenamed([this] { UpdateTitle(); });
  UpdateTitle();
}

void EditorWindow::BecomeClipboard() {
  TextEditor::SetClipboard(&editor_->editor());
  clipboard_ = true;
  UpdateTitle();
}

void EditorWindow::UpdateTitle() {
  const std::string& name = editor_->editor().fileName();
  SetTitle(clipboard_ ? "Clipboard" : name.empty() ? "Untitled" : name);
}

}  // namespace editor

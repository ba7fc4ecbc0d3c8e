// The editor application: menu bar, status line, desktop of editor and
// calculator windows, the hidden clipboard window, and the commands it
// handles itself (New, Open, Change dir, Calculator, Save all, Close all,
// Send to TI-92).
#pragma once

#include <string>

#include "tui/app.h"

namespace editor {

class EditorWindow;

inline constexpr uint16_t kSendTextCommand = 102;  // sends the front window's text

class EditorApplication : public tui::App {
 public:
  EditorApplication();

  void HandleEvent(tui::Event& event) override;
  void OutOfMemory() override;

  // Opens an editor window over the whole desktop for the file (a new text
  // when the name is empty), hidden or in front. The new window, or null
  // when it could not be made or its file not loaded.
  EditorWindow* OpenEditorWindow(const std::string& fileName, bool visible);
  EditorWindow* clipboardWindow() const { return clipboardWindow_; }

  // The visible editor windows, back to front.
  std::vector<EditorWindow*> EditorWindows() const;

 private:
  void Open();
  void ChangeDir();
  void OpenCalculator();
  void SaveAll();
  void CloseAll();
  void SendFrontText();

  EditorWindow* clipboardWindow_ = nullptr;
};

// Builds the menu bar and the status line of the application.
std::unique_ptr<tui::MenuBar> MakeEditorMenuBar();
std::unique_ptr<tui::StatusBar> MakeEditorStatusLine();

// Runs the editor application until the user leaves it.
void RunEditorApplication();

}  // namespace editor

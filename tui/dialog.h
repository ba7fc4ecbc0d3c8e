// A dialog: a grey window that is moved and closed but not sized or
// zoomed. Enter presses the default button (or the focused button), Esc and
// the close icon cancel, Tab and Shift+Tab move between controls; the
// commands OK, Cancel, Yes and No end it when it runs modally.
#pragma once

#include <string>

#include "tui/window.h"

namespace tui {

class Dialog : public Window {
 public:
  Dialog(Area bounds, std::string title);

  // Centres the dialog on an area of the given size (the desktop's).
  void CentreIn(int width, int height);
  // Runs the dialog modally in the current application; returns the ending
  // command (cmd::kCancel when there is no application).
  uint16_t Execute();

  void HandleEvent(Event& event) override;
  void Close() override;

 protected:
  // Called with an ending command before the dialog ends; returning false
  // keeps it open (the file dialogs check their input here).
  virtual bool Accept(uint16_t command);

 private:
  void PressDefault();
};

}  // namespace tui

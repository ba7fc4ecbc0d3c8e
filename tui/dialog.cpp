#include "tui/dialog.h"

#include "tui/app.h"
#include "tui/commands.h"
#include "tui/controls.h"
#include "tui/desktop.h"

namespace tui {

namespace {
bool EndsDialog(uint16_t command) {
  switch (command) {
    case cmd::kOK:
    case cmd::kCancel:
    case cmd::kYes:
    case cmd::kNo:
    case cmd::kAll:
    case cmd::kFileOpen:
    case cmd::kFileReplace:
    case cmd::kFileClear:
      return true;
    default:
      return false;
  }
}

// The focused widget at the end of a container's chain.
Widget* FocusedLeaf(Container& c) {
  Widget* w = &c;
  while (auto* group = dynamic_cast<Container*>(w)) {
    if (group->current() == nullptr) break;
    w = group->current();
  }
  return w;
}
}  // namespace

Dialog::Dialog(Area bounds, std::string title) : Window(bounds, std::move(title), Scheme::kGray) {
  SetFlags(wflag::kMove | wflag::kClose);
}

void Dialog::CentreIn(int width, int height) {
  MoveTo(std::max(0, (width - this->width()) / 2), std::max(0, (height - this->height()) / 2));
}

uint16_t Dialog::Execute() {
  App* app = App::Current();
  if (app == nullptr) return cmd::kCancel;
  return app->ExecuteModal(*this);
}

bool Dialog::Accept(uint16_t) { return true; }

void Dialog::PressDefault() {
  if (auto* button = dynamic_cast<PushButton*>(FocusedLeaf(*this))) {
    button->Press();
    return;
  }
  Broadcast(cmd::kDefaultButton);
}

void Dialog::Close() {
  if (modal()) {
    EndModal(cmd::kCancel);
    return;
  }
  Window::Close();
}

void Dialog::HandleEvent(Event& event) {
  Window::HandleEvent(event);
  if (event.type == EventType::kKey) {
    switch (event.keyCode) {
      case key::kEsc:
        event.Handled();
        PostCommand(cmd::kCancel);
        return;
      case key::kEnter:
        event.Handled();
        PressDefault();
        return;
      case key::kTab:
      case key::kShiftTab:
        event.Handled();
        FocusNext(event.keyCode == key::kTab);
        return;
      default:
        return;
    }
  }
  if (event.type != EventType::kCommand || !EndsDialog(event.command) || !modal()) return;
  event.Handled();
  uint16_t command = event.command;
  if (!Accept(command)) return;
  if (command != cmd::kCancel) Broadcast(cmd::kRecordHistory);
  EndModal(command);
}

}  // namespace tui

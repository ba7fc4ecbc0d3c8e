#include "tui/message_box.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tui/app.h"
#include "tui/commands.h"
#include "tui/controls.h"
#include "tui/desktop.h"
#include "tui/dialog.h"

namespace tui {

namespace {
constexpr int kWidth = 40;
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

struct ButtonKind {
  mbox::Flags flag;
  const char* title;
  uint16_t command;
};
constexpr ButtonKind kButtons[] = {
    {mbox::kYes, "~Y~es", cmd::kYes},
    {mbox::kNo, "~N~o", cmd::kNo},
    {mbox::kAll, "~A~ll", cmd::kAll},
    {mbox::kOK, "O~K~", cmd::kOK},
    {mbox::kCancel, "Cancel", cmd::kCancel},
};
}  // namespace

const char* MessageTitle(mbox::Flags flags) {
  const mbox::Flags kind = flags & mbox::kKindMask;
  if (kind == mbox::kError) return "Error";
  if (kind == mbox::kInformation) return "Information";
  if (kind == mbox::kConfirm) return "Confirm";
  return "Warning";
}

uint16_t MessageBox(const std::string& text, mbox::Flags flags) {
  App* app = App::Current();
  if (app == nullptr) return cmd::kCancel;
  std::vector<const ButtonKind*> chosen;
  for (const ButtonKind& b : kButtons)
    if (flags & b.flag) chosen.push_back(&b);
  const int n = static_cast<int>(chosen.size());
  const int buttonsWidth = n * kButtonWidth + (n - 1) * kButtonGap;
  // Four buttons need a wider box than the usual one.
  const int width = std::max(kWidth, buttonsWidth + 4);
  const int textWidth = width - 6;
  const int lines = std::max(3, static_cast<int>(WrapText(text, textWidth).size()));
  const int buttonsY = 2 + lines + 1;
  Dialog box({0, 0, width, buttonsY + 3}, MessageTitle(flags));
  box.Insert(std::make_unique<TextBlock>(Area{3, 2, textWidth, lines}, text));
  int x = (width - buttonsWidth) / 2;
  for (int i = 0; i < n; ++i) {
    button::Flags kind = i == 0 ? button::kDefault : button::kNormal;
    if (flags & mbox::kLetters) kind |= button::kLetter;
    box.Insert(std::make_unique<PushButton>(Area{x, buttonsY, kButtonWidth, 2}, chosen[i]->title,
                                            chosen[i]->command, kind));
    x += kButtonWidth + kButtonGap;
  }
  box.CentreIn(app->desktop()->width(), app->desktop()->height());
  return box.Execute();
}

}  // namespace tui

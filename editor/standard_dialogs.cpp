#include "editor/standard_dialogs.h"

#include <memory>

#include "editor/search_settings.h"
#include "tui/app.h"
#include "tui/commands.h"
#include "tui/controls.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/file_dialogs.h"
#include "tui/history.h"
#include "tui/message_box.h"
#include "tui/text_field.h"

namespace editor {

namespace {

namespace cmd = tui::cmd;
using tui::Area;

// A labelled search text input with its history, from row y.
tui::TextField* AddSearchInput(tui::Dialog& dialog, int y, const std::string& label,
                               const std::string& text, uint8_t history) {
  constexpr int kX = 3, kWidth = 28;
  auto* field = dialog.Insert(
      std::make_unique<tui::TextField>(Area{kX, y + 1, kWidth, 1}, static_cast<int>(kMaxSearchText)));
  field->SetText(text);
  dialog.Insert(std::make_unique<tui::Label>(Area{kX - 1, y, tui::TildeLength(label) + 2, 1}, label, field));
  dialog.Insert(std::make_unique<tui::HistoryArrow>(Area{kX + kWidth, y + 1, 3, 1}, field, history));
  return field;
}

tui::CheckList* AddOptionBoxes(tui::Dialog& dialog, int y, std::vector<std::string> items,
                               uint16_t value) {
  int rows = static_cast<int>(items.size());
  auto* boxes = dialog.Insert(std::make_unique<tui::CheckList>(Area{3, y, 31, rows}, std::move(items)));
  boxes->SetValue(value);
  return boxes;
}

// OK and Cancel on row y; runs the dialog centred on the desktop, with the
// first input focused. Whether it ended with OK.
bool RunWithButtons(tui::Dialog& dialog, int y, tui::Widget* first) {
  int w = dialog.width();
  dialog.Insert(std::make_unique<tui::PushButton>(Area{w / 2 - 12, y, 10, 2}, "O~K~", cmd::kOK,
                                                  tui::button::kDefault));
  dialog.Insert(std::make_unique<tui::PushButton>(Area{w / 2 + 2, y, 10, 2}, "Cancel", cmd::kCancel));
  first->Focus();
  tui::App* app = tui::App::Current();
  if (app == nullptr) return false;
  dialog.CentreIn(app->desktop()->width(), app->desktop()->height());
  return dialog.Execute() == cmd::kOK;
}

// The check boxes of each dialog stand for the option word's low bits, in
// order.
constexpr uint16_t kFindBoxes = option::kCaseSensitive | option::kWholeWordsOnly;
constexpr uint16_t kReplaceBoxes = kFindBoxes | option::kPromptOnReplace | option::kReplaceAll;
static_assert(kFindBoxes == 0x3 && kReplaceBoxes == 0xF);

}  // namespace

StandardDialogs& TheStandardDialogs() {
  static StandardDialogs dialogs;
  return dialogs;
}

void StandardDialogs::Report(EditorMessage message, const std::string& path) {
  tui::MessageBox(MessageText(message, path), tui::mbox::kError | tui::mbox::kOK);
}

Answer StandardDialogs::Ask(EditorQuestion question, const std::string& path) {
  tui::mbox::Flags buttons = tui::mbox::kYesNoCancel;
  if (question == EditorQuestion::kReplaceThis) buttons |= tui::mbox::kAll | tui::mbox::kLetters;
  uint16_t result = tui::MessageBox(QuestionText(question, path), tui::mbox::kInformation | buttons);
  if (result == cmd::kYes) return Answer::kYes;
  if (result == cmd::kNo) return Answer::kNo;
  if (result == cmd::kAll) return Answer::kAll;
  return Answer::kCancel;
}

bool StandardDialogs::AskFileName(std::string& name) {
  tui::FileDialog dialog("*.*", "Save file as", "~N~ame", tui::fdbutton::kOK, kSaveAsHistory);
  dialog.SetDefaultExtension("TXT");
  if (!name.empty()) dialog.nameField()->SetText(name);
  if (dialog.Execute() == cmd::kCancel) return false;
  name = dialog.fileName();
  return true;
}

bool StandardDialogs::AskFind(std::string& find, uint16_t& options) {
  tui::Dialog dialog({0, 0, 38, 12}, "Find");
  auto* text = AddSearchInput(dialog, 2, "~T~ext to find", find, kFindHistory);
  auto* boxes = AddOptionBoxes(dialog, 5, {"~C~ase sensitive", "~W~hole words only"}, options & kFindBoxes);
  if (!RunWithButtons(dialog, 8, text)) return false;
  find = text->text();
  options = (options & ~kFindBoxes) | boxes->value();
  return true;
}

bool StandardDialogs::AskReplace(std::string& find, std::string& replace, uint16_t& options) {
  tui::Dialog dialog({0, 0, 38, 17}, "Replace");
  auto* text = AddSearchInput(dialog, 2, "~T~ext to find", find, kFindHistory);
  auto* newText = AddSearchInput(dialog, 5, "~N~ew text", replace, kReplaceHistory);
  auto* boxes = AddOptionBoxes(
      dialog, 8, {"~C~ase sensitive", "~W~hole words only", "~P~rompt on replace", "~R~eplace all"},
      options & kReplaceBoxes);
  if (!RunWithButtons(dialog, 13, text)) return false;
  find = text->text();
  replace = newText->text();
  options = (options & ~kReplaceBoxes) | boxes->value();
  return true;
}

}  // namespace editor

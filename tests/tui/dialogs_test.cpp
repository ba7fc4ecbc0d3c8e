#include <gtest/gtest.h>

#include <functional>

#include "tui_fixture.h"
#include "tui/controls.h"
#include "tui/dialog.h"
#include "tui/history.h"
#include "tui/list_panel.h"
#include "tui/message_box.h"
#include "tui/session.h"
#include "tui/text_field.h"

namespace {

using namespace tui_testing;
using tui::Area;
namespace key = tui::key;
namespace cmd = tui::cmd;
namespace mbox = tui::mbox;

class DialogsTest : public TuiTest {
 protected:
  // A dialog with an input line (label, history 5) and the four answer
  // buttons, Yes the default. It sits at desktop (10, 3).
  struct Answers {
    explicit Answers(int maxLength = 10) : dialog({10, 3, 50, 12}, "Ask") {
      field = dialog.Insert(std::make_unique<tui::TextField>(Area{3, 3, 20, 1}, maxLength));
      dialog.Insert(std::make_unique<tui::Label>(Area{2, 2, 8, 1}, "~N~ame", field));
      dialog.Insert(std::make_unique<tui::HistoryArrow>(Area{23, 3, 3, 1}, field, 5));
      checks = dialog.Insert(std::make_unique<tui::CheckList>(Area{30, 2, 18, 2},
                                                              std::vector<std::string>{"~C~ase", "~W~hole"}));
      const char* titles[] = {"~Y~es", "~N~o", "O~K~", "Cancel"};
      const uint16_t commands[] = {cmd::kYes, cmd::kNo, cmd::kOK, cmd::kCancel};
      for (int i = 0; i < 4; ++i)
        buttons[i] = dialog.Insert(std::make_unique<tui::PushButton>(
            Area{2 + 12 * i, 8, 10, 2}, titles[i], commands[i], i == 0 ? tui::button::kDefault : tui::button::kNormal));
    }
    tui::Dialog dialog;
    tui::TextField* field;
    tui::CheckList* checks;
    tui::PushButton* buttons[4];
  };
  uint16_t Run(Answers& a) {
    uint16_t result = 0xFFFF;
    RunUntilKeysRunOut([&] { result = a.dialog.Execute(); });
    return result;
  }
  // Screen cell (0-based) of a point inside the Answers dialog.
  static int X(int local) { return 10 + local; }
  static int Y(int local) { return 1 + 3 + local; }
};

TEST_F(DialogsTest, EndsOnEnterEscAndEachButton) {
  struct Case {
    const char* how;
    std::function<void(DialogsTest&)> keys;
    uint16_t expected;
  };
  const Case cases[] = {
      {"Enter", [](DialogsTest& t) { t.Key(key::kEnter); }, cmd::kYes},
      {"Esc", [](DialogsTest& t) { t.Key(key::kEsc); }, cmd::kCancel},
      {"click Yes", [](DialogsTest& t) { t.Click(X(4), Y(8)); }, cmd::kYes},
      {"click No", [](DialogsTest& t) { t.Click(X(16), Y(8)); }, cmd::kNo},
      {"click OK", [](DialogsTest& t) { t.Click(X(28), Y(8)); }, cmd::kOK},
      {"click Cancel", [](DialogsTest& t) { t.Click(X(40), Y(8)); }, cmd::kCancel},
      {"Alt+K", [](DialogsTest& t) { t.Key(key::AltLetter('k'), platform::kAlt); }, cmd::kOK},
      {"Tab to No, Space", [](DialogsTest& t) {
         for (int i = 0; i < 3; ++i) t.Key(key::kTab);
         t.Key(key::kSpace);
       }, cmd::kNo},
      {"Tab to OK, Enter presses the focused button", [](DialogsTest& t) {
         for (int i = 0; i < 4; ++i) t.Key(key::kTab);
         t.Key(key::kEnter);
       }, cmd::kOK},
      {"close icon", [](DialogsTest& t) { t.Click(X(3), Y(0)); }, cmd::kCancel},
      {"Alt+F3 on the status line", [](DialogsTest& t) { t.Key(key::kAltF3); }, cmd::kCancel},
  };
  for (const Case& c : cases) {
    RecordingApp app;
    Answers a;
    c.keys(*this);
    EXPECT_EQ(Run(a), c.expected) << c.how;
    EXPECT_TRUE(app.desktop()->children().empty()) << c.how << ": the dialog left the desktop";
  }
}

TEST_F(DialogsTest, DisabledButtonIsDimmedAndRefused) {
  RecordingApp app;
  tui::DisableCommand(cmd::kNo);
  Answers a;
  Click(X(16), Y(8));
  Key(key::AltLetter('n'), platform::kAlt);  // the label's letter: focuses the field
  EXPECT_EQ(Run(a), 0xFFFF) << "still open";
  EXPECT_EQ(AttrAt(X(16) + 1, Y(8) + 1), a.dialog.Colors().buttonDisabled);
  EXPECT_TRUE(a.field->IsFocused());
}

TEST_F(DialogsTest, LabelFocusesItsControlAndCheckBoxesToggle) {
  RecordingApp app;
  Answers a;
  Key(key::AltLetter('w'), platform::kAlt);  // toggles "Whole" and focuses the boxes
  Key(key::kUp);
  Key(key::kSpace);                          // toggles "Case"
  Click(X(30), Y(3));                        // toggles "Whole" back
  Key(key::AltLetter('n'), platform::kAlt);
  Run(a);
  EXPECT_EQ(a.checks->value(), 1);
  EXPECT_TRUE(a.field->IsFocused());
  EXPECT_EQ(Row(Y(2) + 1, X(31) + 1, X(39) + 1), "[X] Case ");
  EXPECT_EQ(AttrAt(X(4) + 1, Y(2) + 1), a.dialog.Colors().labelFocused);
}

TEST_F(DialogsTest, InputLineEditing) {
  struct Case {
    const char* preset;
    std::function<void(DialogsTest&)> keys;
    const char* expected;
  };
  const Case cases[] = {
      {"old", [](DialogsTest& t) { t.Type("new"); }, "new"},
      {"old", [](DialogsTest& t) { t.Key(key::kEnd); t.Type("er"); }, "older"},
      {"old", [](DialogsTest& t) { t.Key(key::kHome); t.Key(key::kDel); }, "ld"},
      {"old", [](DialogsTest& t) { t.Key(key::kBackspace); }, ""},
      {"abc", [](DialogsTest& t) { t.Key(key::kLeft); t.Key(key::kBackspace); }, "ac"},
      {"abc", [](DialogsTest& t) { t.Key(key::kHome); t.Key(key::kIns); t.Type("XY"); }, "XYc"},
      {"", [](DialogsTest& t) { t.Type("hello world!"); }, "hello worl"},
      // UTF-8, character by character ("é" is 2 bytes, "€" 3; 0x82 is a DOS
      // byte, not UTF-8)
      {"", [](DialogsTest& t) { t.TypeUtf8("d\xc3\xa9j\xc3\xa0 \xe2\x82\xac"); }, "d\xc3\xa9j\xc3\xa0 \xe2\x82\xac"},
      {"\xc3\xa9t\xc3\xa9", [](DialogsTest& t) { t.Key(key::kEnd); t.Key(key::kBackspace); }, "\xc3\xa9t"},
      {"\xc3\xa9t\xc3\xa9", [](DialogsTest& t) { t.Key(key::kHome); t.Key(key::kDel); }, "t\xc3\xa9"},
      {"\xc3\xa9t\xc3\xa9", [](DialogsTest& t) { t.Key(key::kLeft); t.Key(key::kLeft); t.Type("x"); }, "\xc3\xa9xt\xc3\xa9"},
      {"\xe2\x82\xac\xe2\x82\xac", [](DialogsTest& t) { t.Key(key::kHome); t.Key(key::kIns); t.Type("a"); },
       "a\xe2\x82\xac"},
      {"caf\x82", [](DialogsTest& t) { t.Key(key::kEnd); t.Key(key::kLeft); t.Type("e"); }, "cafe\x82"},
      {"", [](DialogsTest& t) { t.TypeUtf8("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"); },
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},  // ten characters, not bytes
  };
  for (const Case& c : cases) {
    RecordingApp app;
    Answers a;
    a.field->SetText(c.preset);
    a.field->Focus();
    c.keys(*this);
    Run(a);
    EXPECT_EQ(a.field->text(), c.expected) << c.preset;
  }
}

TEST_F(DialogsTest, InputLineScrollsLongText) {
  RecordingApp app;
  Answers a(40);
  a.field->Focus();
  Type("abcdefghijklmnopqrstuvwxyz");
  Run(a);
  EXPECT_EQ(Row(Y(3) + 1, X(3) + 1, X(22) + 1), "\x11jklmnopqrstuvwxyz  ");
}

TEST_F(DialogsTest, InputLineShowsAndScrollsByCharacters) {
  RecordingApp app;
  Answers a(40);
  a.field->Focus();
  TypeUtf8("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9" "abcdefghijklmnopq\xe2\x82\xac");
  Run(a);
  // 27 characters, of which the last 17 are shown, as for plain letters.
  EXPECT_EQ(ShownRow(Y(3) + 1, X(3) + 1, X(22) + 1), "\xe2\x97\x84" "bcdefghijklmnopq\xe2\x82\xac  ");
  EXPECT_EQ(screen().cursorCol(), X(21)) << "the cursor after the last character";
}

TEST_F(DialogsTest, HistoryRecordsOnOkAndOffersNewestFirst) {
  RecordingApp app;
  tui::history::Add(5, "first");
  tui::history::Add(5, "second");
  tui::history::Add(6, "elsewhere");
  {
    Answers a;
    a.field->Focus();
    Key(key::kDown);  // opens the list: second, first
    Key(key::kDown);
    Key(key::kEnter);
    Run(a);
    EXPECT_EQ(a.field->text(), "first");
    Key(key::kEnter);
    EXPECT_EQ(Run(a), cmd::kYes);
  }
  EXPECT_EQ(tui::history::Entries(5), (std::vector<std::string>{"second", "first"}));
  {
    Answers a;
    Type("typed");
    Key(key::kEsc);
    Run(a);
  }
  EXPECT_EQ(tui::history::Entries(5).size(), 2u) << "Cancel records nothing";
}

TEST_F(DialogsTest, HistoryListShowsEntriesUnderTheField) {
  RecordingApp app;
  tui::history::Add(5, "alpha");
  tui::history::Add(5, "beta");
  Answers a;
  a.field->Focus();
  Click(X(24), Y(3));
  Run(a);
  EXPECT_NE(Row(Y(4) + 2).find("beta"), std::string::npos) << Row(Y(4) + 2);
  EXPECT_NE(Row(Y(4) + 3).find("alpha"), std::string::npos);
}

TEST(History, SharedBlockGivesWayOldestFirst) {
  const tui::Session session;
  for (int i = 0; i < 12; ++i) tui::history::Add(static_cast<uint8_t>(i % 2), std::string(100, static_cast<char>('a' + i)));
  EXPECT_LE(tui::history::BytesUsed(), tui::history::kBlockSize);
  EXPECT_EQ(tui::history::BytesUsed(), 10u * 102u);
  std::vector<std::string> even = tui::history::Entries(0);
  ASSERT_EQ(even.size(), 5u);
  EXPECT_EQ(even.front(), std::string(100, 'c')) << "entries a and b gave way";
  EXPECT_EQ(tui::history::Entries(1).back(), std::string(100, 'l'));
  tui::history::Add(0, std::string(300, 'z'));
  EXPECT_EQ(tui::history::Entries(0).back().size(), 255u);
  tui::history::Add(0, "");
  EXPECT_EQ(tui::history::Entries(0).back().size(), 255u) << "empty texts are not kept";
}

TEST_F(DialogsTest, MessageBoxTitlesTextsAndButtons) {
  struct Case {
    mbox::Flags flags;
    const char* title;
    std::vector<const char*> buttons;
    uint16_t onEnter;
  };
  const Case cases[] = {
      {mbox::kWarning | mbox::kOK, " Warning ", {"OK"}, cmd::kOK},
      {mbox::kError | mbox::kOK, " Error ", {"OK"}, cmd::kOK},
      {mbox::kInformation | mbox::kYesNoCancel, " Information ", {"Yes", "No", "Cancel"}, cmd::kYes},
      {mbox::kConfirm | mbox::kOKCancel, " Confirm ", {"OK", "Cancel"}, cmd::kOK},
  };
  for (const Case& c : cases) {
    RecordingApp app;
    Key(key::kEnter);
    EXPECT_EQ(tui::MessageBox("Search string not found.", c.flags), c.onEnter) << c.title;
    uint16_t result = 0;
    RunUntilKeysRunOut([&] { result = tui::MessageBox("Save untitled file?", c.flags); });
    // Box 40 x 9 centred on the desktop: rows 9 to 17.
    EXPECT_NE(Row(9).find(c.title), std::string::npos) << Row(9);
    EXPECT_NE(Row(11).find("Save untitled file?"), std::string::npos) << Row(11);
    std::string buttons = Row(15);
    size_t at = 0;
    for (const char* b : c.buttons) {
      size_t found = buttons.find(b, at);
      EXPECT_NE(found, std::string::npos) << c.title << " " << b << ": " << buttons;
      at = found;
    }
    Key(key::kEsc);
    EXPECT_EQ(tui::MessageBox("x", c.flags), cmd::kCancel);
  }
}

TEST_F(DialogsTest, MessageBoxWrapsLongPaths) {
  RecordingApp app;
  std::string path = "/home/someone/projects/with/a/rather/long/path/notes.TXT";
  RunUntilKeysRunOut([&] { tui::MessageBox(path + " has been modified. Save?", mbox::kInformation | mbox::kYesNoCancel); });
  std::string shown;
  for (int row = 11; row <= 13; ++row) shown += Row(row, 24, 57);
  EXPECT_NE(shown.find("/home/someone/projects/with/a/rath"), std::string::npos) << shown;
  EXPECT_NE(shown.find("modified. Save?"), std::string::npos) << shown;
}

TEST_F(DialogsTest, MessageBoxWrapsUtf8PathsByCharacters) {
  RecordingApp app;
  std::string path = "/home/\xc3\xa9l\xc3\xa8ve/\xc3\xa9t\xc3\xa9/r\xc3\xa9sum\xc3\xa9s/tr\xc3\xa8s/longues/notes.TXT";
  RunUntilKeysRunOut([&] { tui::MessageBox(path + " has been modified. Save?", mbox::kInformation | mbox::kYesNoCancel); });
  std::string shown;
  for (int row = 11; row <= 13; ++row) shown += ShownRow(row, 24, 57) + "\n";
  // 34 characters a line, however many bytes they take.
  EXPECT_NE(shown.find("/home/\xc3\xa9l\xc3\xa8ve/\xc3\xa9t\xc3\xa9/r\xc3\xa9sum\xc3\xa9s/tr\xc3\xa8s/longu\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\nes/notes.TXT has been modified.   \n"), std::string::npos) << shown;
}

// Records the broadcasts of command 100 that reach it.
class BroadcastProbe : public tui::Widget {
 public:
  using Widget::Widget;
  void HandleEvent(tui::Event& e) override {
    if (e.IsBroadcast(100)) {
      infos.push_back(e.source);
      e.Handled();
    }
  }
  std::vector<tui::Widget*> infos;
};

TEST_F(DialogsTest, BroadcastButtonTellsItsWindowWhoWasPressed) {
  RecordingApp app;
  auto d = std::make_unique<tui::Dialog>(Area{5, 3, 24, 15}, "Calc");
  d->AddOptions(tui::opt::kFirstClick);
  // Options are set before inserting: insertion picks the first selectable child.
  auto button = std::make_unique<tui::PushButton>(Area{2, 4, 5, 2}, "7", 100, tui::button::kBroadcast);
  button->RemoveOptions(tui::opt::kSelectable);
  auto* b = d->Insert(std::move(button));
  auto display = std::make_unique<BroadcastProbe>(Area{3, 2, 18, 1});
  display->AddOptions(tui::opt::kSelectable);
  auto* probe = d->Insert(std::move(display));
  app.InsertWindow(std::move(d));
  app.Open({40, 3, 20, 6}, "Other");
  Click(5 + 3, 1 + 3 + 4);  // selects the dialog and presses the button at once
  RunUntilKeysRunOut(app);
  EXPECT_EQ(probe->infos, std::vector<tui::Widget*>{b});
  EXPECT_TRUE(app.commands.empty());
  EXPECT_TRUE(probe->IsFocused()) << "the button never takes the focus";
  EXPECT_EQ(Row(1 + 3 + 4 + 1, 8, 12), "  7 \xDC");
}

}  // namespace

namespace {

TEST_F(DialogsTest, ModalDialogIgnoresClicksAndMenuKeysOutsideIt) {
  RecordingApp app;
  tui::Window* behind = app.Open({0, 0, 80, 23}, "Behind");
  Answers a;
  Click(1, 1);       // on the window behind, outside the dialog
  Key(key::kF3);     // a menu key: the menus are not reachable from a dialog
  Key(key::kF10);
  EXPECT_EQ(Run(a), 0xFFFF);
  EXPECT_TRUE(app.commands.empty());
  EXPECT_EQ(behind->bounds(), (Area{0, 0, 80, 23}));
  Key(key::kEsc);
  EXPECT_EQ(Run(a), cmd::kCancel);
  EXPECT_TRUE(behind->IsFocused()) << "the window behind gets the focus back";
}

TEST_F(DialogsTest, ListPanelMovesByKeysWheelAndChoosesOnDoubleClick) {
  RecordingApp app;
  tui::Dialog d({10, 3, 30, 10}, "List");
  auto* list = d.Insert(std::make_unique<tui::ListPanel>(Area{2, 2, 20, 4}));
  std::vector<std::string> items;
  for (int i = 0; i < 10; ++i) items.push_back("item " + std::to_string(i));
  list->SetItems(items);
  struct Chooser : tui::Widget {
    using Widget::Widget;
    void HandleEvent(tui::Event& e) override {
      if (e.IsBroadcast(cmd::kListChosen)) ++chosen;
    }
    int chosen = 0;
  };
  auto* chooser = d.Insert(std::make_unique<Chooser>(Area{0, 0, 0, 0}));
  Key(key::kDown);
  Key(key::kPgDn);   // 1 + 4
  Key(key::kEnd);
  Key(key::kUp);     // 8
  Mouse(platform::MouseEvent::kWheelUp, 12, 1 + 3 + 3, 0);  // 8 - 3
  Key(key::kEnter);
  Click(13, 1 + 3 + 2, true);  // the top shown line, double click
  RunUntilKeysRunOut([&] { d.Execute(); });
  EXPECT_EQ(list->focusedItem(), list->topItem());
  EXPECT_EQ(chooser->chosen, 2);
  EXPECT_EQ(list->topItem(), 5);
  EXPECT_EQ(Row(1 + 3 + 2 + 1, 14, 19), "item 5");
}

}  // namespace

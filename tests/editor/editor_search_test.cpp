// Find and replace through the application's own dialogs, and what one run
// of the application leaves to the next.
#include <gtest/gtest.h>

#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "editor_app_fixture.h"
#include "tui/commands.h"

namespace {

namespace cmd = tui::cmd;
namespace key = tui::key;
using editor_testing::EditorAppTest;
using testing_support::RunUntilKeysRunOut;

const char kReplaceThis[] = "Replace this occurence?";
const char kNotFound[] = "Search string not found.";

class EditorSearchTest : public EditorAppTest {
 protected:
  std::string FrontText(editor::EditorApplication& app) {
    return app.EditorWindows().back()->fileEditor()->editor().text().Text();
  }
  // A new window holding `text`, and the Replace dialog from its start
  // answered with `find`, `replace` and, if asked, Replace all.
  std::unique_ptr<editor::EditorApplication> StartReplacing(const char* text, const char* find,
                                                            const char* replace, bool all) {
    auto app = Start();
    Command(*app, cmd::kNew);
    Type(text);
    Key(key::kCtrlHome, platform::kCtrl);
    Menu('s', 'r');
    Type(find);
    Alt('n');
    Type(replace);
    if (all) Alt('r');
    Key(key::kEnter);
    return app;
  }
};

// Replace all with prompting (on from the start): the answer to each
// prompt, in order, decides that occurrence; Cancel stops the rest.
TEST_F(EditorSearchTest, PromptedReplaceAllFollowsEachAnswer) {
  enum class Answer { kYes, kNo, kCancel };
  struct Case {
    const char* what;
    const char* text;
    const char* find;
    const char* replace;
    std::vector<Answer> answers;
    const char* result;
  };
  const Case cases[] = {
      {"yes, no, yes", "cat cat cat", "cat", "dog", {Answer::kYes, Answer::kNo, Answer::kYes}, "dog cat dog"},
      {"yes, then cancel", "a a a", "a", "b", {Answer::kYes, Answer::kCancel}, "b a a"},
      {"no to all", "x x", "x", "y", {Answer::kNo, Answer::kNo}, "x x"},
  };
  for (const Case& c : cases) {
    editor::EditorSession run;  // each case as the first of a run of the program
    auto app = Start();
    Command(*app, cmd::kNew);
    Type(c.text);
    Key(key::kCtrlHome, platform::kCtrl);
    Menu('s', 'r');
    Type(c.find);
    Alt('n');  // to the new text
    Type(c.replace);
    Alt('r');  // replace all
    Key(key::kEnter);
    for (Answer answer : c.answers) {
      if (answer == Answer::kYes) Key(key::kEnter);
      if (answer == Answer::kNo) Alt('n');
      if (answer == Answer::kCancel) Key(key::kEsc);
    }
    EXPECT_FALSE(RunUntilKeysRunOut(*app)) << c.what;
    EXPECT_EQ(FrontText(*app), c.result) << c.what;
    EXPECT_EQ(dialogs.shown, std::vector<std::string>(c.answers.size(), kReplaceThis)) << c.what;
    EXPECT_EQ(run.search.replaceText, c.replace) << c.what;
    dialogs.shown.clear();
  }
}

// The Replace question takes Y, N and A (All: this one and the rest without
// asking) alone, in either case, as well as Alt with them; Esc stops.
TEST_F(EditorSearchTest, TheReplaceQuestionAnswersItsLettersAndEsc) {
  struct Case {
    const char* what;
    bool replaceAll;  // the dialog's "Replace all"
    std::vector<std::pair<uint16_t, uint8_t>> keys;
    const char* result;
    size_t asked;
  };
  const uint16_t y = 'y', n = 'n', a = 'a', bigY = 'Y', bigA = 'A';
  const uint8_t none = platform::kShiftNone, alt = platform::kAlt;
  const Case cases[] = {
      {"y n a", true, {{y, none}, {n, none}, {a, none}}, "b a b b", 3},
      {"Y, N, A in capitals", true, {{bigY, none}, {'N', none}, {bigA, none}}, "b a b b", 3},
      {"Alt keys", true, {{key::AltLetter('y'), alt}, {key::AltLetter('n'), alt}, {key::AltLetter('a'), alt}},
       "b a b b", 3},
      {"y then Esc", true, {{y, none}, {key::kEsc, none}}, "b a a a", 2},
      {"n to each", true, {{n, none}, {n, none}, {n, none}, {n, none}}, "a a a a", 4},
      {"a without replace all", false, {{a, none}}, "b b b b", 1},
      {"y without replace all", false, {{y, none}}, "b a a a", 1},
      {"a letter of no button", true, {{'x', none}, {y, none}, {key::kEsc, none}}, "b a a a", 2},
  };
  for (const Case& c : cases) {
    editor::EditorSession run;
    auto app = StartReplacing("a a a a", "a", "b", c.replaceAll);
    for (auto [code, shift] : c.keys) Key(code, shift);
    EXPECT_FALSE(RunUntilKeysRunOut(*app)) << c.what;
    EXPECT_EQ(FrontText(*app), c.result) << c.what;
    EXPECT_EQ(dialogs.shown, std::vector<std::string>(c.asked, kReplaceThis)) << c.what;
    EXPECT_FALSE(OnScreen("Replace this")) << c.what << ": the question is answered";
    dialogs.shown.clear();
  }
}

// The Replace question over the match, with its four buttons and their
// hot letters; Yes, the default, has the focus.
TEST_F(EditorSearchTest, TheReplaceQuestionShowsItsHotLetters) {
  auto app = StartReplacing("a cat sat", "cat", "dog", false);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_TRUE(ScreenIs({
      .text = {"  File  Edit  Search  Windows",
               "┌────────────────────────────────── Untitled ──────────────────────────────────┐",
               "│a cat sat                                                                     ▲",
               "│                                                                              ■",
               "│                                                                              ▒",
               "│                                                                              ▒",
               "│                                                                              ▒",
               "│                                                                              ▒",
               "│              ╔═[■]═════════════ Information ══════════════════╗              ▒",
               "│              ║                                                ║              ▒",
               "│              ║  Replace this occurence?                       ║              ▒",
               "│              ║                                                ║              ▒",
               "│              ║                                                ║              ▒",
               "│              ║                                                ║              ▒",
               "│              ║    Yes   ▄      No   ▄     All   ▄    Cancel ▄ ║              ▒",
               "│              ║  ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀ ║              ▒",
               "│              ╚════════════════════════════════════════════════╝              ▒",
               "│                                                                              ▒",
               "│                                                                              ▒",
               "│                                                                              ▒",
               "│                                                                              ▒",
               "│                                                                              ▒",
               "│                                                                              ▼",
               "└──*1:6 ────────◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►─┘",
               " F2 Save  F3 Open  Alt-F3 Close  F5 Zoom  F6 Next  F10 Menu"},
      .colors = {"mmhmmmmmhmmmmmhmmmmmmmhm",
                 "b",
                 "bwwvvvwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwfffcffffffffffffffffffffffffffffffffffffffffffffffwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwfmoooOooooommmnnnnOnnnnmmmnnnOnnnnnmmmnnnnnnnnnmmfwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwffffffffffffffffffffffffffffffffffffffffffffffffffwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bbbbbbbbbbbbbbbbssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssb",
                 "mdddddddmmhhmmmmmmmhhhhhhmmmmmmmmhhmmmmmmmhhmmmmmmmhhhm"},
      // Window: frame b, text w, the match v, scroll bar s. Box: frame f,
      // close box c, body m, the focused default button o, the others n, hot
      // letters O. Menu bar and status line: m, hotkey h, dimmed d.
      .legend = {{'b', 0x17}, {'w', 0x1E}, {'v', 0x71}, {'s', 0x31}, {'f', 0x7F}, {'c', 0x7A},
                 {'m', 0x70}, {'o', 0x2F}, {'n', 0x20}, {'O', 0x2E}, {'h', 0x74}, {'d', 0x78}},
  }));
}

TEST_F(EditorSearchTest, FindAndSearchAgainReportWhatIsNotThere) {
  auto app = Start();
  Command(*app, cmd::kNew);
  Type("one two one");
  Key(key::kCtrlHome, platform::kCtrl);
  Menu('s', 'f');
  Type("one");
  Key(key::kEnter);
  Menu('s', 's');  // the second "one"
  Menu('s', 's');  // no third
  Key(key::kEnter);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{kNotFound});
  const auto& ed = app->EditorWindows().back()->fileEditor()->editor();
  EXPECT_EQ(ed.selectionStart(), 8u);
  EXPECT_EQ(ed.SelectedText(), "one");
}

TEST_F(EditorSearchTest, ATextTypedInTheReplaceDialogIsUtf8AndFoldsItsCase) {
  auto app = Start();
  Command(*app, cmd::kNew);
  TypeUtf8("\xc3\x89t\xc3\xa9 \xc3\xa9t\xc3\xa9");  // Été été
  Key(key::kCtrlHome, platform::kCtrl);
  Menu('s', 'r');
  TypeUtf8("\xc3\xa9T\xc3\x89");  // éTÉ
  Alt('n');
  TypeUtf8("\xe2\x82\xac");  // €
  Alt('r');  // replace all, each prompted: Yes, Yes
  Key(key::kEnter);
  Key(key::kEnter);
  Key(key::kEnter);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_EQ(FrontText(*app), "\xe2\x82\xac \xe2\x82\xac");
  EXPECT_EQ(session.search.findText, "\xc3\xa9T\xc3\x89");
  EXPECT_EQ(session.search.replaceText, "\xe2\x82\xac");
}

TEST_F(EditorSearchTest, TheNextRunFindsTheSearchSettingsButNoClipboard) {
  {
    auto app = Start();
    Command(*app, cmd::kNew);
    Type("Hello hello");
    Key(key::kCtrlHome, platform::kCtrl);
    Menu('s', 'f');
    Type("hello");
    Alt('c');  // case sensitive
    Key(key::kEnter);
    Key(key::kCtrlIns, platform::kCtrl);  // copy the match
    EXPECT_FALSE(RunUntilKeysRunOut(*app));
    EXPECT_EQ(app->EditorWindows().back()->fileEditor()->editor().selectionStart(), 6u);
    EXPECT_TRUE(tui::CommandEnabled(cmd::kPaste));
    Alt('x');
    Alt('n');
    EXPECT_TRUE(RunUntilKeysRunOut(*app));
  }
  EXPECT_EQ(session.search.findText, "hello");
  auto app = Start();
  Command(*app, cmd::kNew);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  EXPECT_FALSE(tui::CommandEnabled(cmd::kPaste));
  Menu('s', 'f');
  EXPECT_FALSE(RunUntilKeysRunOut(*app));  // the Find dialog stays up
  // The Find dialog over the new window keeps the last run's text and options.
  EXPECT_TRUE(ScreenIs({
      .text = {"  File  Edit  Search  Windows",
               "┌────────────────────────────────── Untitled ──────────────────────────────────┐",
               "│                                                                              ▲",
               "│                                                                              ■",
               "│                                                                              ▒",
               "│                                                                              ▒",
               "│                    ╔═[■]═══════════ Find ═══════════════╗                    ▒",
               "│                    ║                                    ║                    ▒",
               "│                    ║  Text to find                      ║                    ▒",
               "│                    ║   hello                      ▐↓▌   ║                    ▒",
               "│                    ║                                    ║                    ▒",
               "│                    ║   [X] Case sensitive               ║                    ▒",
               "│                    ║   [ ] Whole words only             ║                    ▒",
               "│                    ║                                    ║                    ▒",
               "│                    ║          OK   ▄      Cancel ▄      ║                    ▒",
               "│                    ║       ▀▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀▀      ║                    ▒",
               "│                    ║                                    ║                    ▒",
               "│                    ╚════════════════════════════════════╝                    ▒",
               "│                                                                              ▒",
               "│                                                                              ▒",
               "│                                                                              ▒",
               "│                                                                              ▒",
               "│                                                                              ▼",
               "└── 1:1 ────────◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►─┘",
               " F2 Save  F3 Open  Alt-F3 Close  F5 Zoom  F6 Next  F10 Menu"},
      .colors = {"mmhmmmmmhmmmmmhmmmmmmmhm",
                 "b",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwfffcffffffffffffffffffffffffffffffffffwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwfmflffffffffffffmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwfmmitttttiiiiiiiiiiiiiiiiiiiiiiaAammmfwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwfmmxxxxxXxxxxxxxxxxxxxxxxxxxxxxxxxmmmfwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwfmmxxxxxXxxxxxxxxxxxxxxxxxxxxxxxxxmmmfwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwfmmmmmmoooooOooommmmmnnnnnnnnnmmmmmmmfwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwffffffffffffffffffffffffffffffffffffffwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
                 "bbbbbbbbbbbbbbbbssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssb",
                 "mdddddddmmhhmmmmmmmhhhhhhmmmmmmmmhhmmmmmmmhhmmmmmmmhhhm"},
      // Window: frame b, text w, scroll bar s. Dialog: frame f, close box c,
      // body m, label l, input line i with the text selected t and its
      // history arrow a/A, check boxes x with hotkey X, default button o with
      // hotkey O, other button n. Menu bar and status line: m, hotkey h, dimmed d.
      .legend = {{'b', 0x17}, {'w', 0x1E}, {'s', 0x31}, {'f', 0x7F}, {'c', 0x7A}, {'m', 0x70},
                 {'l', 0x7E}, {'i', 0x1F}, {'t', 0x2F}, {'a', 0x72}, {'A', 0x2A}, {'x', 0x30},
                 {'X', 0x3E}, {'o', 0x2B}, {'O', 0x2E}, {'n', 0x20}, {'h', 0x74}, {'d', 0x78}},
  }));
}

TEST_F(EditorSearchTest, LowMemoryRefusesNewWindowsWithTheNotification) {
  auto app = Start();
  app->SetLowMemory(true);
  Command(*app, cmd::kNew);
  EXPECT_FALSE(RunUntilKeysRunOut(*app));
  // The error box over the empty desktop, and no window behind it.
  std::string desk;
  for (int col = 0; col < 80; ++col) desk += "░";
  EXPECT_TRUE(ScreenIs({
      .text = {
"  File  Edit  Search  Windows",
               desk,
               desk,
               desk,
               desk,
               desk,
               desk,
               desk,
               "░░░░░░░░░░░░░░░░░░░░╔═[■]═══════════ Error ════════════════╗░░░░░░░░░░░░░░░░░░░░",
               "░░░░░░░░░░░░░░░░░░░░║                                      ║░░░░░░░░░░░░░░░░░░░░",
               "░░░░░░░░░░░░░░░░░░░░║  Not enough memory for this          ║░░░░░░░░░░░░░░░░░░░░",
               "░░░░░░░░░░░░░░░░░░░░║  operation.                          ║░░░░░░░░░░░░░░░░░░░░",
               "░░░░░░░░░░░░░░░░░░░░║                                      ║░░░░░░░░░░░░░░░░░░░░",
               "░░░░░░░░░░░░░░░░░░░░║                                      ║░░░░░░░░░░░░░░░░░░░░",
               "░░░░░░░░░░░░░░░░░░░░║                  OK   ▄              ║░░░░░░░░░░░░░░░░░░░░",
               "░░░░░░░░░░░░░░░░░░░░║               ▀▀▀▀▀▀▀▀▀              ║░░░░░░░░░░░░░░░░░░░░",
               "░░░░░░░░░░░░░░░░░░░░╚══════════════════════════════════════╝░░░░░░░░░░░░░░░░░░░░",
               desk,
               desk,
               desk,
               desk,
               desk,
               desk,
               desk,
               " F2 Save  F3 Open  Alt-F3 Close  F5 Zoom  F6 Next  F10 Menu"},
      .colors = {"mmhmmmmmhmmmmmhmmmmmmmhm",
                 "b",
                 "b",
                 "b",
                 "b",
                 "b",
                 "b",
                 "b",
                 "bbbbbbbbbbbbbbbbbbbbfffcffffffffffffffffffffffffffffffffffffb",
                 "bbbbbbbbbbbbbbbbbbbbfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfb",
                 "bbbbbbbbbbbbbbbbbbbbfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfb",
                 "bbbbbbbbbbbbbbbbbbbbfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfb",
                 "bbbbbbbbbbbbbbbbbbbbfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfb",
                 "bbbbbbbbbbbbbbbbbbbbfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfb",
                 "bbbbbbbbbbbbbbbbbbbbfmmmmmmmmmmmmmmoooooOooommmmmmmmmmmmmmmfb",
                 "bbbbbbbbbbbbbbbbbbbbfmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmfb",
                 "bbbbbbbbbbbbbbbbbbbbffffffffffffffffffffffffffffffffffffffffb",
                 "b",
                 "b",
                 "b",
                 "b",
                 "b",
                 "b",
                 "b",
                 "mdddddddmmhhmmmmmmmhhhhhhmmmmmmmmhhmmmmmmmhhmmmmmmmhhhm"},
      // Desktop b; menu bar and status line m, hotkeys h, dimmed d; box frame f,
      // close icon c, body m, button o with its hotkey O.
      .legend = {{'b', 0x17}, {'m', 0x70}, {'h', 0x74}, {'d', 0x78}, {'f', 0x7F}, {'c', 0x7A}, {'o', 0x2F}, {'O', 0x2E}},
  }));
  EXPECT_TRUE(app->EditorWindows().empty());
}

}  // namespace

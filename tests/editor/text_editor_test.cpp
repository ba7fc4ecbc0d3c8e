#include "editor/text_editor.h"

#include <gtest/gtest.h>

#include <random>

#include "editor/editor_session.h"
#include "editor/search_settings.h"
#include "editor/text_lines.h"
#include "platform/utf8.h"
#include "scripted_dialogs.h"
#include "support/files.h"
#include "support/temp_directory.h"

namespace {

using editor::Answer;
using editor::Motion;
using editor::TextEditor;
using editor_testing::ScriptedDialogs;

const char kOutOfMemory[] = "Not enough memory for this operation.";

class TextEditorTest : public ::testing::Test {
 protected:
  TextEditorTest() { TextEditor::SetClipboard(&board); }

  // UTF-8 text, typed character by character.
  void Type(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
      platform::Utf8Char c = platform::DecodeUtf8(text, at);
      at += c.length;
      if (c.ch == '\n') {
        ed.NewLine();
      } else if (c.ch == '\b') {
        ed.DeleteBackward();
      } else {
        ed.TypeChar(c.ch);
      }
    }
  }
  std::string Text() { return ed.text().Text(); }

  editor::EditorSession session;
  ScriptedDialogs dialogs;
  TextEditor board;
  TextEditor ed;
};

TEST_F(TextEditorTest, TypingEnterBackspaceAndDelete) {
  Type("ab\ncd");
  EXPECT_EQ(Text(), "ab\r\ncd");
  EXPECT_TRUE(ed.modified());
  ed.MoveTo(4);
  Type("\b");  // the CR LF pair goes at once
  EXPECT_EQ(Text(), "abcd");
  ed.MoveTo(2);
  Type("\n");
  ed.MoveTo(2);
  ed.DeleteForward();
  EXPECT_EQ(Text(), "abcd");
  ed.MoveTo(0);
  EXPECT_FALSE(ed.DeleteBackward());
  ed.Move(Motion::kTextEnd);
  EXPECT_FALSE(ed.DeleteForward());
}

TEST_F(TextEditorTest, OverwriteReplacesUpToTheLineEnd) {
  Type("abc\nxyz");
  ed.ToggleOverwrite();
  ed.MoveTo(1);
  Type("1234");
  EXPECT_EQ(Text(), "a1234\r\nxyz");
}

TEST_F(TextEditorTest, MotionsAndSelection) {
  Type("first line\n\tsecond\nx");
  struct Row {
    size_t from;
    Motion motion;
    size_t to;
  } rows[] = {
      {0, Motion::kCharRight, 1},   {10, Motion::kCharRight, 12}, {12, Motion::kCharLeft, 10},
      {0, Motion::kWordRight, 6},   {6, Motion::kWordLeft, 0},    {3, Motion::kLineEnd, 10},
      {15, Motion::kLineStart, 12}, {3, Motion::kLineDown, 12},   {9, Motion::kLineDown, 14},
      {14, Motion::kLineUp, 9},     {14, Motion::kLineDown, 22},  {0, Motion::kLineUp, 0},
      {5, Motion::kTextEnd, 22},    {20, Motion::kTextStart, 0},
  };
  for (const auto& row : rows) {
    ed.MoveTo(row.from);
    ed.Move(row.motion);
    EXPECT_EQ(ed.cursor(), row.to) << "from " << row.from << " motion " << int(row.motion);
  }
  ed.MoveTo(2);
  ed.Move(Motion::kWordRight, true);
  ed.Move(Motion::kCharRight, true);
  EXPECT_EQ(ed.SelectedText(), "rst l");
  ed.Move(Motion::kCharLeft);
  EXPECT_FALSE(ed.HasSelection());
}

// "é" is 2 bytes, "€" 3, "😀" 4; 0x82 is a byte that is not UTF-8 (its
// glyph, é, is a letter; the euro and the emoji are not).
TEST_F(TextEditorTest, CursorMovesOverWholeCharacters) {
  ed.InsertText("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\x82z\r\n\xc3\xa9t\xc3\xa9");
  struct Row {
    size_t from;
    Motion motion;
    size_t to;
  } rows[] = {
      {0, Motion::kCharRight, 1},  {1, Motion::kCharRight, 3},  {3, Motion::kCharRight, 6},
      {6, Motion::kCharRight, 10}, {10, Motion::kCharRight, 11}, {11, Motion::kCharRight, 12},
      {14, Motion::kCharLeft, 12}, {12, Motion::kCharLeft, 11},  {11, Motion::kCharLeft, 10},
      {10, Motion::kCharLeft, 6},  {6, Motion::kCharLeft, 3},    {3, Motion::kCharLeft, 1},
      {0, Motion::kWordRight, 10}, {19, Motion::kWordLeft, 14},  {14, Motion::kWordLeft, 10},
      {6, Motion::kLineDown, 19},  {3, Motion::kLineDown, 17},   {17, Motion::kLineUp, 3},
  };
  for (const auto& row : rows) {
    ed.MoveTo(row.from);
    ed.Move(row.motion);
    EXPECT_EQ(ed.cursor(), row.to) << "from " << row.from << " motion " << int(row.motion);
  }
  ed.MoveTo(12);
  EXPECT_EQ(ed.cursorColumn(), 7) << "columns count cells: the emoji two, the invalid byte one";
}

TEST_F(TextEditorTest, EditingKeepsCharactersWhole) {
  Type("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");  // typed as four characters
  EXPECT_EQ(Text(), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
  EXPECT_TRUE(ed.DeleteBackward());
  EXPECT_EQ(Text(), "a\xc3\xa9\xe2\x82\xac");
  ed.MoveTo(1);
  EXPECT_TRUE(ed.DeleteForward());
  EXPECT_EQ(Text(), "a\xe2\x82\xac");
  ed.Move(Motion::kCharRight, true);
  EXPECT_EQ(ed.SelectedText(), "\xe2\x82\xac");
  Type("\xc3\xb1");  // replaces the selection
  ed.MoveTo(0);
  ed.ToggleOverwrite();
  Type("\xce\xa9\xce\xa9");  // overwrites "a" and "ñ", one character each
  EXPECT_EQ(Text(), "\xce\xa9\xce\xa9");
  ed.Undo();
  EXPECT_EQ(Text(), "a\xc3\xb1");
}

TEST_F(TextEditorTest, InvalidBytesAreCharactersOfTheirOwnAndStayAsTheyAre) {
  ed.InsertText("caf\x82 \xe2\x82");  // a DOS e acute, and a cut-off character
  ed.Move(Motion::kCharLeft);
  EXPECT_EQ(ed.cursor(), 6u);
  EXPECT_TRUE(ed.DeleteBackward());
  EXPECT_EQ(Text(), "caf\x82 \x82");
  ed.SelectWordAt(1);
  EXPECT_EQ(ed.SelectedText(), "caf\x82") << "its glyph is a letter";
}

TEST_F(TextEditorTest, UpAndDownKeepTheGoalColumn) {
  Type("long line here\nab\nanother long one");
  ed.MoveTo(10);
  ed.Move(Motion::kLineDown);
  EXPECT_EQ(ed.cursor(), 18u);  // the short line's end
  ed.Move(Motion::kLineDown);
  EXPECT_EQ(ed.cursorColumn(), 10);
}

TEST_F(TextEditorTest, PagesMoveByTheViewHeight) {
  for (int i = 0; i < 30; ++i) Type("line\n");
  ed.SetViewSize(20, 10);
  ed.MoveTo(0);
  ed.Move(Motion::kPageDown);
  EXPECT_EQ(ed.cursorLine(), 9);
  EXPECT_EQ(ed.topLine(), 9);
  ed.Move(Motion::kPageUp);
  EXPECT_EQ(ed.cursorLine(), 0);
  ed.Move(Motion::kTextEnd);
  ed.TrackCursor();
  EXPECT_EQ(ed.topLine(), 21);
}

TEST_F(TextEditorTest, WordSelectionAndLineDeletion) {
  Type("one two_2, three\nnext\nlast");
  ed.SelectWordAt(6);
  EXPECT_EQ(ed.SelectedText(), "two_2");
  ed.SelectWordAt(10);  // between "," and " ": no word
  EXPECT_FALSE(ed.HasSelection());
  EXPECT_EQ(ed.cursor(), 10u);
  ed.MoveTo(20);
  ed.DeleteLine();
  EXPECT_EQ(Text(), "one two_2, three\r\nlast");
  ed.Undo();
  EXPECT_EQ(Text(), "one two_2, three\r\nnext\r\nlast");
  ed.Move(Motion::kTextEnd);
  ed.DeleteLine();  // the last line has no line end
  EXPECT_EQ(Text(), "one two_2, three\r\nnext\r\n");
}

TEST_F(TextEditorTest, TypingReplacesTheSelection) {
  Type("hello world");
  ed.Select(0, 5);
  Type("bye");
  EXPECT_EQ(Text(), "bye world");
  ed.Select(3, 9);
  ed.DeleteBackward();
  EXPECT_EQ(Text(), "bye");
}

TEST_F(TextEditorTest, UndoTakesBackTheLastEdit) {
  struct Row {
    const char* name;
    std::function<void(TextEditor&)> edit;
    std::string after;  // before the undo; the text was "abc def"
  } rows[] = {
      {"typing joins", [](TextEditor& e) { e.MoveTo(3); for (char c : std::string("XYZ")) e.TypeChar(c); }, "abcXYZ def"},
      {"backspacing joins", [](TextEditor& e) { e.MoveTo(7); e.DeleteBackward(); e.DeleteBackward(); }, "abc d"},
      {"typed then rubbed out past", [](TextEditor& e) {
         e.MoveTo(3); e.TypeChar('X'); e.DeleteBackward(); e.DeleteBackward(); }, "ab def"},
      {"deleting forward joins", [](TextEditor& e) { e.MoveTo(0); e.DeleteForward(); e.DeleteForward(); }, "c def"},
      {"replacing a selection", [](TextEditor& e) { e.Select(0, 3); e.InsertText("Q"); }, "Q def"},
  };
  for (const auto& row : rows) {
    TextEditor e;
    e.InsertText("abc def");
    e.MoveTo(0);  // the set-up is not part of the edit
    row.edit(e);
    EXPECT_EQ(e.text().Text(), row.after) << row.name;
    ASSERT_TRUE(e.CanUndo()) << row.name;
    e.Undo();
    EXPECT_EQ(e.text().Text(), "abc def") << row.name;
    EXPECT_FALSE(e.CanUndo()) << row.name;
  }
}

TEST_F(TextEditorTest, UndoIsOneLevelAndAMoveClosesTheEdit) {
  Type("ab");
  ed.MoveTo(0);
  Type("X");
  ed.Undo();
  EXPECT_EQ(Text(), "ab");
  ed.Undo();
  EXPECT_EQ(Text(), "ab");
  ed.Select(0, 2);
  ed.DeleteSelection();
  ed.Undo();
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(ed.SelectedText(), "ab");  // what came back is selected
}

TEST_F(TextEditorTest, ClipboardCutCopyPaste) {
  Type("one two three");
  EXPECT_FALSE(ed.Copy());  // nothing selected
  EXPECT_FALSE(ed.Paste());  // nothing on the clipboard
  ed.Select(4, 8);
  EXPECT_TRUE(ed.Cut());
  EXPECT_EQ(Text(), "one three");
  EXPECT_EQ(board.SelectedText(), "two ");
  ed.Move(Motion::kTextEnd);
  EXPECT_TRUE(ed.Paste());
  EXPECT_EQ(Text(), "one threetwo ");
  ed.Select(0, 3);
  EXPECT_TRUE(ed.Copy());
  EXPECT_EQ(Text(), "one threetwo ");
  EXPECT_EQ(board.text().Text(), "one");  // the clipboard holds the last copy
  EXPECT_FALSE(board.Copy());              // not within the clipboard itself
  TextEditor::SetClipboard(nullptr);
  EXPECT_FALSE(ed.Cut());
  EXPECT_EQ(Text(), "one threetwo ");
}

TEST_F(TextEditorTest, EditsPastTheLimitAreRefusedAndChangeNothing) {
  ed.InsertText(std::string(editor::TextBuffer::kMaxBytes - 1, 'a'));
  ed.MoveTo(5);
  EXPECT_TRUE(ed.TypeChar('b'));
  EXPECT_TRUE(dialogs.shown.empty());
  std::string before = Text();
  struct Row {
    const char* name;
    std::function<bool(TextEditor&)> edit;
  } rows[] = {
      {"typing", [](TextEditor& e) { return e.TypeChar('c'); }},
      {"enter", [](TextEditor& e) { return e.NewLine(); }},
      {"paste", [&](TextEditor& e) {
         e.Select(0, 3);
         e.Copy();
         e.MoveTo(0);
         return e.Paste();
       }},
      {"replace a selection by more", [](TextEditor& e) { e.Select(0, 1); return e.InsertText("xy"); }},
  };
  for (const auto& row : rows) {
    dialogs.shown.clear();
    EXPECT_FALSE(row.edit(ed)) << row.name;
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{kOutOfMemory}) << row.name;
    EXPECT_EQ(Text(), before) << row.name;
  }
  ed.Undo();  // the last edit that was done: the "b"
  EXPECT_EQ(Text().size(), editor::TextBuffer::kMaxBytes - 1);
  // The limit counts bytes: one left takes an "a" but not an "é".
  EXPECT_FALSE(ed.TypeChar(U'\u00e9'));
  EXPECT_EQ(Text().size(), editor::TextBuffer::kMaxBytes - 1);
  EXPECT_TRUE(ed.TypeChar('a'));
}

TEST(TextEditorWithoutDialogs, EveryQuestionIsAnsweredCancel) {
  const editor::EditorSession session;
  TextEditor e;
  e.InsertText("x");
  EXPECT_FALSE(e.AgreeToClose());
  EXPECT_FALSE(e.Save());
  e.Find();
  EXPECT_EQ(session.search.findText, "");
  EXPECT_TRUE(e.modified());
}

}  // namespace

namespace {

// The column the editor keeps for its cursor, and the places it finds from
// it, against a count from the line's start, through random typing, pastes
// (with line ends, lone bytes and stray continuation bytes), deletions, moves
// and undo.
TEST(TextEditorColumns, TheRememberedColumnAlwaysMatchesACountFromTheLineStart) {
  for (unsigned draw : {26u, 92u, 2027u}) {
    editor::EditorSession session;
    TextEditor ed;
    std::mt19937 random(draw);
    const char32_t typed[] = {U'a', U'\t', U'中', U'é', U'😀', U' '};
    const char* pasted[] = {"xy\r\nz", "\r", "\xe4", "\xb8\xad", "\t\xc3", "\xe4\xb8\xad\xe4\xb8\xad"};
    const Motion moves[] = {Motion::kCharLeft, Motion::kCharRight, Motion::kLineStart, Motion::kLineEnd,
                            Motion::kLineUp,   Motion::kLineDown,  Motion::kWordLeft};
    for (int round = 0; round < 3000; ++round) {
      switch (random() % 6) {
        case 0: case 1: ed.TypeChar(typed[random() % 6]); break;
        case 2: ed.InsertText(pasted[random() % 6]); break;
        case 3: random() % 2 ? ed.DeleteBackward() : ed.DeleteForward(); break;
        case 4: ed.Move(moves[random() % 7], random() % 4 == 0); break;
        default: if (random() % 8 == 0) ed.Undo(); else ed.Move(Motion::kCharLeft); break;
      }
      const editor::TextBuffer& text = ed.text();
      const size_t start = editor::LineStart(text, ed.cursor());
      ASSERT_EQ(ed.cursorColumn(), editor::ColumnOf(text, ed.cursor())) << "draw " << draw << " round " << round;
      for (int column : {0, ed.cursorColumn() / 2, ed.cursorColumn(), ed.cursorColumn() + 3}) {
        editor::Place near = ed.PlaceAt(start, column), counted = editor::PlaceAtColumn(text, {start, 0}, column);
        ASSERT_EQ(near.pos, counted.pos) << "draw " << draw << " round " << round << " column " << column;
        ASSERT_EQ(near.column, counted.column) << "draw " << draw << " round " << round << " column " << column;
      }
      ASSERT_EQ(ed.longestLine(), editor::WidestLine(text, 0, text.size())) << "draw " << draw << " round " << round;
    }
  }
}

}  // namespace

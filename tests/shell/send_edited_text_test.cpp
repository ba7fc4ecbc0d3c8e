// The editor's "Send to TI-92…" as the program wires it, against the virtual
// TI-92 on each cable: an edited, unsaved text arrives as the variable a
// send of a file holding that text makes, under the name the window's file
// gives, with a send's final line; a key then brings the editor back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_application.h"
#include "editor/editor_session.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "platform/byte_file.h"
#include "shell/send_edited_text.h"
#include "support/files.h"
#include "ti92/models.h"
#include "support/scripted_run.h"
#include "support/sim_fixture.h"
#include "support/temp_directory.h"
#include "screens/text_sends.h"
#include "tui/events.h"

namespace {

namespace key = tui::key;
using testing_support::ReadFile;
using testing_support::RunUntilKeysRunOut;
using testing_support::WriteFile;

class SendEditedTextTest : public testing_support::SimTest {
 protected:
  SendEditedTextTest() {
    session.sendText = [this](const std::string& fileName, const std::string& text) {
      shell::SendEditedText(link, fileName, text);
    };
  }

  // The editor with hello.txt open and "café " typed at its start, then
  // File, Send to TI-92…, and Enter on the name offered.
  void EditAndSend() {
    WriteFile("hello.txt", "first line\r\n\ttabbed\r\n");
    terminal.PushKey(key::kF3);
    terminal.PushText("hello.txt");
    terminal.PushKey(key::kEnter);
    terminal.PushUtf8("caf\xc3\xa9 ");
    terminal.PushKey(key::AltLetter('f'), platform::kAlt);
    terminal.PushText("t\r");
  }

  // What a send of a file holding `bytes` under the name `name` leaves.
  std::vector<uint8_t> AsAFileSendLeavesIt(const std::string& bytes, const std::string& name) {
    WriteFile("same.txt", bytes);
    terminal.PushText(name + "\r");
    platform::ByteFile file;
    file.OpenForReading("same.txt");
    screens::SendTextFile(link, file);
    const sim::Variable* v = calc.Find("main", name);
    return v != nullptr ? v->contents : std::vector<uint8_t>{};
  }

  testing_support::TempDirectory dir;
  editor::EditorSession session;
};

TEST_P(SendEditedTextTest, AnUnsavedTextArrivesAsAFileOfItWould) {
  {
    editor::EditorApplication app;
    EditAndSend();
    EXPECT_FALSE(RunUntilKeysRunOut(app));  // the final line waits for a key
  }
  const platform::Screen& shown = terminal.presented();
  EXPECT_EQ(shown.width(), 80);
  EXPECT_EQ(shown.RowUtf8(24).substr(0, 21), "Sent hello (33 bytes)") << shown.RowUtf8(24);
  const sim::Variable* sent = calc.Find("main", "hello");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->type, 0x0B);
  // A copy: the file send below adds to the calculator's memory, which may move.
  const std::vector<uint8_t> contents = sent->contents;
  EXPECT_EQ(contents, AsAFileSendLeavesIt("caf\xc3\xa9 first line\r\n\ttabbed\r\n", "same"));
  EXPECT_EQ(ReadFile("hello.txt"), "first line\r\n\ttabbed\r\n") << "nothing saved";
}

// With Automatic chosen the send asks which model is there first, and the
// final line names it.
TEST_P(SendEditedTextTest, AutomaticFindsTheModelBeforeTheNameIsAsked) {
  calc.SetModel(ti92::Model::kTi89);
  link.choice = {};
  {
    editor::EditorApplication app;
    EditAndSend();
    EXPECT_FALSE(RunUntilKeysRunOut(app));
  }
  EXPECT_EQ(terminal.presented().RowUtf8(24).substr(0, 35), "Sent hello (33 bytes) to the TI-89 ");
  EXPECT_EQ(link.calculator, ti92::Model::kTi89);
  EXPECT_NE(calc.Find("main", "hello"), nullptr);
}

TEST_P(SendEditedTextTest, AKeyAfterTheFinalLineBringsTheEditorBack) {
  editor::EditorApplication app;
  EditAndSend();
  terminal.PushText("q");  // read the final line; the key is taken
  EXPECT_FALSE(RunUntilKeysRunOut(app));
  ASSERT_EQ(app.EditorWindows().size(), 1u);
  const editor::TextEditor& text = app.EditorWindows()[0]->fileEditor()->editor();
  EXPECT_EQ(text.text().Text(), "caf\xc3\xa9 first line\r\n\ttabbed\r\n") << "no q typed";
  EXPECT_TRUE(text.modified());
  EXPECT_EQ(terminal.presented().RowUtf8(2).substr(0, 19), "\xe2\x95\x91" "caf\xc3\xa9 first line");
  EXPECT_NE(calc.Find("main", "hello"), nullptr);
}

TEST_P(SendEditedTextTest, EscInTheNameBoxSendsNothing) {
  editor::EditorApplication app;
  WriteFile("hello.txt", "x");
  terminal.PushKey(key::kF3);
  terminal.PushText("hello.txt");
  terminal.PushKey(key::kEnter);
  terminal.PushKey(key::AltLetter('f'), platform::kAlt);
  terminal.PushText("t");
  terminal.PushKey(key::kEsc);  // empties the offered name
  terminal.PushKey(key::kEsc);  // leaves the box
  EXPECT_FALSE(RunUntilKeysRunOut(app));
  EXPECT_EQ(calc.Find("main", "hello"), nullptr);
  EXPECT_NE(terminal.presented().RowUtf8(1).find("hello.txt"), std::string::npos) << "the editor's screen again";
}

INSTANTIATE_TEST_SUITE_P(Cables, SendEditedTextTest, testing_support::AllCables(), testing_support::CableName);

}  // namespace

#include "editor/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "editor/editor_session.h"
#include "editor/text_editor.h"
#include "scripted_dialogs.h"
#include "support/file_size_limit.h"
#include "support/files.h"
#include "support/temp_directory.h"

namespace {

using editor::TextEditor;
using testing_support::ReadFile;
using editor_testing::ScriptedDialogs;
using testing_support::TempDirectory;
using testing_support::WriteFile;

TEST(TextFile, BackupNames) {
  struct Row {
    const char* path;
    const char* backup;
  } rows[] = {
      {"/d/NOTES.TXT", "/d/NOTES.BAK"},
      {"/d/notes", "/d/notes.BAK"},
      {"/d/a.b.c", "/d/a.b.BAK"},
      {"/d.x/notes", "/d.x/notes.BAK"},
      {"/d/.profile", "/d/.profile.BAK"},
      {"/d/x.", "/d/x.BAK"},
  };
  for (const auto& row : rows) EXPECT_EQ(editor::BackupName(row.path), row.backup) << row.path;
}

TEST(TextFile, FullPathsAreNeverCut) {
  TempDirectory dir;
  std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(editor::FullPath("a.txt"), cwd + "/a.txt");
  EXPECT_EQ(editor::FullPath("./sub/../b.txt"), cwd + "/b.txt");
  EXPECT_EQ(editor::FullPath("/x//y/"), "/x/y");
  EXPECT_EQ(editor::FullPath(""), "");
  std::string longName = std::string(120, 'n') + ".TXT";
  EXPECT_EQ(editor::FullPath(longName), cwd + "/" + longName);
}

using testing_support::FileSizeLimit;

class TextFileTest : public ::testing::Test {
 protected:
  editor::EditorSession session;
  TempDirectory dir;
  ScriptedDialogs dialogs;
  TextEditor ed;
};

TEST_F(TextFileTest, LoadsUpToTheLimitAndRefusesMore) {
  WriteFile("full.txt", std::string(editor::TextBuffer::kMaxBytes, 'x'));
  WriteFile("over.txt", std::string(editor::TextBuffer::kMaxBytes + 1, 'x'));
  EXPECT_TRUE(ed.Load(dir / "full.txt"));
  EXPECT_EQ(ed.text().size(), editor::TextBuffer::kMaxBytes);
  EXPECT_FALSE(ed.modified());
  TextEditor over;
  EXPECT_FALSE(over.Load(dir / "over.txt"));
  EXPECT_TRUE(over.text().empty());
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Not enough memory for this operation."});
}

TEST_F(TextFileTest, ReadFailuresNameTheFullPath) {
  std::filesystem::create_directory("adir");
  ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);  // no writer: an ordinary open would never return
  for (const char* name : {"missing.txt", "adir", "pipe.txt"}) {
    dialogs.shown.clear();
    TextEditor e;
    EXPECT_FALSE(e.Load(dir / name));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Error reading file " + (dir / name) + "."});
  }
}

TEST_F(TextFileTest, LoadKeepsTheBytesAsTheyAre) {
  std::string bytes = "a\r\nb\tc\nd\x01\xB0\xFF\r";
  WriteFile("raw.txt", bytes);
  ASSERT_TRUE(ed.Load(dir / "raw.txt"));
  EXPECT_EQ(ed.text().Text(), bytes);
  ed.Save();
  EXPECT_EQ(ReadFile("raw.txt"), bytes);
}

TEST_F(TextFileTest, SavingAnExistingFileKeepsItAsTheBackup) {
  WriteFile("notes.txt", "old");
  WriteFile("notes.BAK", "older");
  ASSERT_TRUE(ed.Load(dir / "notes.txt"));
  ed.Move(editor::Motion::kTextEnd);
  ed.InsertText(" and new");
  EXPECT_TRUE(ed.Save());
  EXPECT_FALSE(ed.modified());
  EXPECT_EQ(ReadFile("notes.txt"), "old and new");
  EXPECT_EQ(ReadFile("notes.BAK"), "old");
}

TEST_F(TextFileTest, SavingANewFileMakesNoBackup) {
  ed.InsertText("fresh\r\n");
  dialogs.fileName = "new.txt";
  EXPECT_TRUE(ed.Save());  // untitled: through Save as
  EXPECT_EQ(ed.fileName(), dir / "new.txt");
  EXPECT_EQ(ReadFile("new.txt"), "fresh\r\n");
  EXPECT_FALSE(testing_support::Exists("new.BAK"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TextFileTest, SaveAsPresetsTheNameAndCancelWritesNothing) {
  WriteFile("a.txt", "text");
  ASSERT_TRUE(ed.Load(dir / "a.txt"));
  ed.InsertText("more ");
  EXPECT_FALSE(ed.SaveAs());
  EXPECT_EQ(dialogs.presetName, dir / "a.txt");
  EXPECT_EQ(ReadFile("a.txt"), "text");
  dialogs.fileName = "sub/../b.txt";
  EXPECT_TRUE(ed.SaveAs());
  EXPECT_EQ(ed.fileName(), dir / "b.txt");
  EXPECT_EQ(ReadFile("b.txt"), "more text");
}

// Save as onto another file asks first; only Yes replaces it.
TEST_F(TextFileTest, SaveAsOntoAnotherFileReplacesItOnlyAfterYes) {
  WriteFile("theirs.txt", "keep me");
  ed.InsertText("mine");
  dialogs.fileName = "theirs.txt";
  const std::string question = (dir / "theirs.txt") + " exists. Replace it?";
  for (editor::Answer answer : {editor::Answer::kNo, editor::Answer::kCancel}) {
    dialogs.answers = {answer};
    EXPECT_FALSE(ed.SaveAs());
    EXPECT_EQ(ReadFile("theirs.txt"), "keep me");
    EXPECT_TRUE(ed.fileName().empty());
  }
  dialogs.answers = {editor::Answer::kYes};
  dialogs.shown.clear();
  EXPECT_TRUE(ed.SaveAs());
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{question});
  EXPECT_EQ(ReadFile("theirs.txt"), "mine");
  dialogs.shown.clear();
  EXPECT_TRUE(ed.SaveAs());  // its own name now: nothing to ask
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TextFileTest, AFileNamedLikeItsBackupIsNotDeletedFirst) {
  WriteFile("keep.BAK", "data");
  ASSERT_TRUE(ed.Load(dir / "keep.BAK"));
  ed.InsertText("new ");
  EXPECT_TRUE(ed.Save());
  EXPECT_EQ(ReadFile("keep.BAK"), "new data");
}

TEST_F(TextFileTest, OnlyPlainFilesAreRenamedToTheirBackup) {
  std::filesystem::create_directory("adir");
  ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
  ed.InsertText("x");
  dialogs.fileName = "adir";
  EXPECT_FALSE(ed.Save());
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Error creating file " + (dir / "adir") + "."});
  EXPECT_TRUE(std::filesystem::is_directory("adir"));
  // A pipe is never replaced by a file, nor written, which could block.
  dialogs.shown.clear();
  dialogs.fileName = "pipe.txt";
  EXPECT_FALSE(ed.SaveAs());
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Error creating file " + (dir / "pipe.txt") + "."});
  EXPECT_TRUE(std::filesystem::is_fifo("pipe.txt"));
  EXPECT_FALSE(testing_support::Exists("pipe.BAK"));
  EXPECT_FALSE(testing_support::Exists("adir.BAK"));
}

TEST_F(TextFileTest, WriteAndCreateFailuresAreReported) {
  ed.InsertText("x");
  dialogs.fileName = "no/such/dir/file.txt";
  EXPECT_FALSE(ed.Save());
  EXPECT_EQ(dialogs.shown,
            std::vector<std::string>{"Error creating file " + (dir / "no/such/dir/file.txt") + "."});
  EXPECT_TRUE(ed.modified());
  // A write cut short by the file size limit.
  dialogs.shown.clear();
  TextEditor big;
  big.InsertText(std::string(100, 'x'));
  dialogs.fileName = "big.txt";
  {
    FileSizeLimit limit(10);
    EXPECT_FALSE(big.Save());
  }
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Error writing file " + (dir / "big.txt") + "."});
  EXPECT_TRUE(big.modified());
}

TEST_F(TextFileTest, ClosingAChangedTextAsks) {
  struct Row {
    const char* name;
    std::string file;  // empty: untitled
    editor::Answer answer;
    bool closes;
    std::string question;
  } rows[] = {
      {"untitled, cancel", "", editor::Answer::kCancel, false, "Save untitled file?"},
      {"untitled, no", "", editor::Answer::kNo, true, "Save untitled file?"},
      {"named, yes", "c.txt", editor::Answer::kYes, true, (dir / "c.txt") + " has been modified. Save?"},
      {"named, cancel", "c.txt", editor::Answer::kCancel, false, (dir / "c.txt") + " has been modified. Save?"},
  };
  WriteFile("c.txt", "c");
  for (const auto& row : rows) {
    TextEditor e;
    if (!row.file.empty()) {
      ASSERT_TRUE(e.Load(dir / row.file));
    }
    EXPECT_TRUE(e.AgreeToClose()) << row.name;  // unchanged: no question
    e.InsertText("changed ");
    dialogs.shown.clear();
    dialogs.answers = {row.answer};
    EXPECT_EQ(e.AgreeToClose(), row.closes) << row.name;
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{row.question}) << row.name;
  }
  EXPECT_EQ(ReadFile("c.txt"), "changed c");
  // The clipboard never asks.
  TextEditor board;
  TextEditor::SetClipboard(&board);
  board.InsertText("x");
  dialogs.shown.clear();
  EXPECT_TRUE(board.AgreeToClose());
  EXPECT_TRUE(dialogs.shown.empty());
}

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(TextFileTest, SavesOnAFullDiskNeverLoseTheFileOrItsBackup) {
  WriteFile("notes.txt", "original");
  WriteFile("notes.BAK", "older");
  ASSERT_TRUE(ed.Load(dir / "notes.txt"));
  ed.InsertText(std::string(200, 'n'));
  {
    FileSizeLimit limit(100);
    for (int save = 1; save <= 3; ++save) {
      dialogs.shown.clear();
      EXPECT_FALSE(ed.Save()) << save;
      EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Error writing file " + (dir / "notes.txt") + "."});
      EXPECT_EQ(ReadFile("notes.txt"), "original") << save;
      EXPECT_EQ(ReadFile("notes.BAK"), "older") << save;
      EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"notes.BAK", "notes.txt"})) << save;
    }
  }
  EXPECT_TRUE(ed.Save());
  EXPECT_EQ(ReadFile("notes.txt"), std::string(200, 'n') + "original");
  EXPECT_EQ(ReadFile("notes.BAK"), "original");
}

TEST_F(TextFileTest, SavedFileKeepsItsPermissionBits) {
  for (mode_t mode : {0600, 0755}) {
    WriteFile("f.sh", "old");
    ::chmod("f.sh", mode);
    TextEditor e;
    ASSERT_TRUE(e.Load(dir / "f.sh"));
    e.InsertText("new ");
    EXPECT_TRUE(e.Save());
    for (const char* name : {"f.sh", "f.BAK"}) {
      EXPECT_EQ(fs::status(name).permissions(), static_cast<fs::perms>(mode)) << name << " " << std::oct << mode;
    }
    EXPECT_EQ(ReadFile("f.sh"), "new old");
  }
}

TEST_F(TextFileTest, SavingThroughALinkWritesItsTargetAndKeepsTheLink) {
  fs::create_directory("real");
  WriteFile("real/target.txt", "old");
  fs::create_symlink("real/target.txt", "link.txt");
  fs::create_symlink("real/later.txt", "dangling.txt");
  ASSERT_TRUE(ed.Load(dir / "link.txt"));
  ed.InsertText("new ");
  EXPECT_TRUE(ed.Save());
  EXPECT_TRUE(fs::is_symlink("link.txt"));
  EXPECT_EQ(ReadFile("real/target.txt"), "new old");
  EXPECT_EQ(ReadFile("real/target.BAK"), "old");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"dangling.txt", "link.txt", "real"}));
  dialogs.fileName = "dangling.txt";
  EXPECT_TRUE(ed.SaveAs());
  EXPECT_TRUE(fs::is_symlink("dangling.txt"));
  EXPECT_EQ(ReadFile("real/later.txt"), "new old");
  EXPECT_EQ(Names(dir / "real"), (std::vector<std::string>{"later.txt", "target.BAK", "target.txt"}));
}

TEST_F(TextFileTest, AHardLinkedFileIsRewrittenInPlaceAndBackedUpByCopying) {
  WriteFile("a.txt", "old");
  fs::create_hard_link("a.txt", "other-name.txt");
  ASSERT_TRUE(ed.Load(dir / "a.txt"));
  ed.InsertText("new ");
  EXPECT_TRUE(ed.Save());
  EXPECT_EQ(ReadFile("other-name.txt"), "new old");
  EXPECT_EQ(fs::hard_link_count("a.txt"), 2u);
  EXPECT_EQ(ReadFile("a.BAK"), "old");
  EXPECT_EQ(fs::hard_link_count("a.BAK"), 1u);
  // Shorter text: the rest of the old text does not stay behind.
  ed.Select(0, ed.text().size());
  ed.DeleteSelection();
  ed.InsertText("x");
  EXPECT_TRUE(ed.Save());
  EXPECT_EQ(ReadFile("other-name.txt"), "x");
  // No room: the shared file is left as it was.
  ed.InsertText(std::string(300, 'y'));
  {
    FileSizeLimit limit(100);
    EXPECT_FALSE(ed.Save());
  }
  EXPECT_EQ(ReadFile("other-name.txt"), "x");
}

}  // namespace

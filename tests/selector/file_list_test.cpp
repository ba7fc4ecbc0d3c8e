#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "selector/file_list.h"
#include "support/files.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDirectory;
using testing_support::WriteFile;

std::vector<std::string> Names(const std::vector<selector::FileEntry>& list) {
  std::vector<std::string> names;
  for (const auto& e : list) names.push_back(e.name);
  return names;
}

TEST(SelectorFileList, DirectoriesFirstThenFilesInByteOrder) {
  TempDirectory dir{TempDirectory::Use::kNestedWork};
  for (const char* name : {"b.TXT", "a.txt", ".hid.txt", "C.Txt", "notes.doc"}) WriteFile(name, "x");
  fs::create_directory("zeta");
  fs::create_directory("alpha.txt");  // a directory named like a text is listed as a directory
  fs::create_directory(".git");
  ::mkfifo("pipe.txt", 0600);  // would hang the send
  auto list = selector::BuildFileList(kit::SendKind::kText);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"..", ".git", "alpha.txt", "zeta", ".hid.txt", "C.Txt",
                                                   "a.txt", "b.TXT"}));
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(list[k].kind, selector::kKindDirectory) << list[k].name;
  for (size_t k = 4; k < list.size(); ++k) EXPECT_EQ(list[k].kind, selector::kKindFile) << list[k].name;
}

TEST(SelectorFileList, PatternsOfEachSendKind) {
  TempDirectory dir{TempDirectory::Use::kNestedWork};
  for (const char* name : {"t.txt", "g.92g", "v.92p", "at.92@", "gr.92_", "hp.48", "bk.92b"}) WriteFile(name, "x");
  struct Row {
    kit::SendKind kind;
    std::vector<std::string> files;
  } rows[] = {
      {kit::SendKind::kText, {"t.txt"}},      {kit::SendKind::kGroup, {"g.92g"}},
      {kit::SendKind::kVariable, {"v.92p"}},  {kit::SendKind::kAtVariable, {"at.92@"}},
      {kit::SendKind::kGrouped, {"gr.92_"}},  {kit::SendKind::kHp48Text, {"hp.48"}},
      {kit::SendKind::kBackup, {"bk.92b"}},
  };
  for (const Row& r : rows) {
    auto names = Names(selector::BuildFileList(r.kind));
    names.erase(names.begin());  // ".."
    EXPECT_EQ(names, r.files) << "send kind " << static_cast<int>(r.kind);
  }
}

TEST(SelectorFileList, SendKindThreeListsEverySingleVariableFile) {
  TempDirectory dir{TempDirectory::Use::kNestedWork};
  for (const char* name : {"A.92F", "B.92S", "C.92P", "D.92G", "E.92_", "f.92t", "g.92#", "h.92e", "i.92Z", "j.92",
                           "k.92pp"})
    WriteFile(name, "x");
  auto list = selector::BuildFileList(kit::SendKind::kVariable);
  // F and P first, then the other type letters in type-byte order, then "#".
  EXPECT_EQ(Names(list), (std::vector<std::string>{"..", "A.92F", "C.92P", "h.92e", "f.92t", "B.92S", "g.92#"}));
  for (size_t k = 1; k < list.size(); ++k) EXPECT_EQ(list[k].kind, selector::kKindVariableFile);
}

TEST(SelectorFileList, FilesOfTheNewerModelsFollowTheTi92s) {
  TempDirectory dir{TempDirectory::Use::kNestedWork};
  for (const char* name : {"a.89p", "b.V2F", "c.9XZ", "d.92P", "e.89Z", "f.9xg", "g.89G", "h.92g", "i.92Z", "j.89K",
                           "k.9XA", "l.V2T", "m.92T"})
    WriteFile(name, "x");
  // Per model the TI-92's order, the TI-92 first; Z and A only on the newer
  // models, and their Flash applications after their variables.
  EXPECT_EQ(Names(selector::BuildFileList(kit::SendKind::kVariable)),
            (std::vector<std::string>{"..", "d.92P", "m.92T", "k.9XA", "c.9XZ", "b.V2F", "l.V2T", "a.89p", "e.89Z", "j.89K"}));
  EXPECT_EQ(Names(selector::BuildFileList(kit::SendKind::kGroup)),
            (std::vector<std::string>{"..", "h.92g", "f.9xg", "g.89G"}));
  EXPECT_EQ(Names(selector::BuildFileList(kit::SendKind::kTextVariables)),
            (std::vector<std::string>{"..", "m.92T", "l.V2T"}));
  // Send BACKUP: the TI-92's memory image, and the newer models' backups,
  // which are their group files; a TI-92 group is none.
  WriteFile("bk.92B", "x");
  EXPECT_EQ(Names(selector::BuildFileList(kit::SendKind::kBackup)),
            (std::vector<std::string>{"..", "bk.92B", "f.9xg", "g.89G"}));
}

TEST(SelectorFileList, AttributesSizeAndTime) {
  TempDirectory dir{TempDirectory::Use::kNestedWork};
  WriteFile("ro.txt", "abc");
  ::chmod("ro.txt", 0444);
  testing_support::SetLocalTime("ro.txt", 2024, 3, 7, 9, 5, 31);
  auto list = selector::BuildFileList(kit::SendKind::kText);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].attributes, 0x10);
  EXPECT_EQ(list[1].attributes, 0x21);
  EXPECT_EQ(list[1].size, 3);
  EXPECT_EQ(list[1].time, (44u << 9 | 3u << 5 | 7u) << 16 | (9u << 11 | 5u << 5 | 15u));
}

TEST(SelectorFileList, NoParentAtTheRoot) {
  TempDirectory dir{TempDirectory::Use::kNestedWork};
  fs::current_path("/");
  for (const auto& e : selector::BuildFileList(kit::SendKind::kText)) EXPECT_NE(e.name, "..");
}

}  // namespace

// The names a text is sent under: what the calculator accepts, and the
// "Var name" box asking again after a name it would not.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/byte_file.h"
#include "console/console.h"
#include "support/console_fixture.h"
#include "support/key_link.h"
#include "support/temp_directory.h"
#include "screens/text_sends.h"
#include "text/variable_name.h"
#include "tilink/link.h"

namespace {

TEST(VariableName, TiNamesAreOneToEightCharactersLetterFirst) {
  const char* valid[] = {"a", "abc", "Prog1", "x_2", "abcdefgh", "Z9_", "hello",
                         "été", "αβγδεζθλ", "Ωmega", "ñandú", "Ærø_2", "ÿ", "çàéèêëïô"};
  for (const char* name : valid) EXPECT_EQ(text::VariableNameFault(name), nullptr) << name;
  const std::pair<std::string, const char*> invalid[] = {
      {"", "Type a name"},
      {"abcdefghi", "8 characters at most"},
      {std::string(21, 'n'), "8 characters at most"},
      {"1abc", "Begin with a letter"},
      {"_x", "Begin with a letter"},
      {" a", "Begin with a letter"},
      {"a b", "Letters, digits, _"},
      {"a.b", "Letters, digits, _"},
      {"a\\b", "Letters, digits, _"},
      {"\x82t\xE9", "Begin with a letter"},  // code page bytes, not UTF-8
      {"ab\xE9", "Letters, digits, _"},
      {"πr", "Begin with a letter"},  // the TI-92's constant, not a letter
      {"aπ", "Letters, digits, _"},
      {"a×b", "Letters, digits, _"},
      {"a÷b", "Letters, digits, _"},
      {"µ", "Begin with a letter"},
      {"€uro", "Begin with a letter"},  // no TI-92 character at all
      {"éééééééé9", "8 characters at most"},
  };
  for (const auto& [name, fault] : invalid) {
    ASSERT_NE(text::VariableNameFault(name), nullptr) << name;
    EXPECT_STREQ(text::VariableNameFault(name), fault) << name;
  }
}

// The newer models take a folder before the name; the TI-92's text goes to
// its current folder, so a backslash is no letter there.
TEST(VariableName, TheNewerModelsTakeAFolderEachPartANameOfItsOwn) {
  struct Case {
    const char* name;
    const char* ti92;   // the fault for the TI-92, "" for none
    const char* newer;  // for the 92 Plus, the Voyage 200 and the 89s
  } cases[] = {
      {"abc", "", ""},
      {"wk\\nt", "Letters, digits, _", ""},
      {"work\\notes", "8 characters at most", ""},
      {"abcdefgh\\abcdefgh", "8 characters at most", ""},  // 17: the longest
      {"abcdefghi\\a", "8 characters at most", "8 characters at most"},
      {"a\\abcdefghi", "8 characters at most", "8 characters at most"},
      {"\\notes", "Begin with a letter", "Type a folder"},
      {"work\\", "Letters, digits, _", "Type a name"},
      {"1wk\\nt", "Begin with a letter", "Begin with a letter"},
      {"wk\\2n", "Letters, digits, _", "Begin with a letter"},
      {"a\\b\\c", "Letters, digits, _", "Letters, digits, _"},
      {"été\\αβ", "Letters, digits, _", ""},
  };
  const auto said = [](const char* fault) { return std::string(fault == nullptr ? "" : fault); };
  for (const Case& c : cases) {
    EXPECT_EQ(said(text::VariableNameFault(c.name)), c.ti92) << c.name;
    EXPECT_EQ(said(text::VariableNameFault(c.name, ti92::Model::kTi92)), c.ti92) << c.name;
    for (ti92::Model model : {ti92::Model::kTi92Plus, ti92::Model::kVoyage200, ti92::Model::kTi89,
                              ti92::Model::kTi89Titanium}) {
      EXPECT_EQ(said(text::VariableNameFault(c.name, model)), c.newer) << c.name << " " << ti92::FactsOf(model).name;
    }
  }
}

TEST(VariableName, AFileSuggestsTheStartOfItsNameMadeValid) {
  const std::pair<const char*, const char*> cases[] = {
      {"hello.txt", "hello"},      {"notes.old.txt", "notes"},  {"averylongname.txt", "averylon"},
      {"2024 plan.txt", "plan"},   {"my-file.txt", "myfile"},  {"été.txt", "été"},
      {"π_r.txt", "r"},           {"README", "README"},        {"123.txt", ""},
      {".hidden.txt", ""},         {"a\xE9" "b.txt", "ab"},      {"€€€€€€€€€€x.txt", "x"},
  };
  for (const auto& [file, name] : cases) EXPECT_EQ(text::VariableNameOfFile(file), name) << file;
  for (const auto& [file, name] : cases) {
    const std::string suggested = text::VariableNameOfFile(file);
    if (!suggested.empty()) {
      EXPECT_EQ(text::VariableNameFault(suggested), nullptr) << file;
    }
  }
}

class NameBoxTest : public testing_support::ConsoleTest {
 protected:
  testing_support::TempDirectory dir;
  testing_support::KeyLink link;  // no cable: a key ends the wait for the calculator
};

TEST_F(NameBoxTest, AWrongNameBeepsSaysWhyAndIsAskedAgain) {
  std::ofstream("9.txt") << "x";  // suggests no name: the box starts empty
  // An empty name, then one too long, then a good one; the key after it
  // stops the wait for a calculator that is not there.
  terminal.PushText("\rabcdefghij\rok\r");
  terminal.PushAfterPolls(1, platform::InputEvent::Char('q'));
  auto row = [&](int r) { return console.screen().RowText(r - 1).substr(29, 21); };
  std::vector<std::pair<std::string, std::string>> seen;  // typed line, last row
  terminal.atWait = [&](int) { seen.emplace_back(row(11), row(13)); };
  platform::ByteFile file;
  file.OpenForReading("9.txt");
  screens::SendTextFile(link, file);

  EXPECT_EQ(terminal.tones(), (std::vector<int>{1000, 0, 1000, 0}));
  // At the first key of the second answer: the reason for the first refusal.
  ASSERT_GT(seen.size(), 3u);
  EXPECT_EQ(seen[1].first, std::string(21, ' '));
  EXPECT_EQ(seen[1].second, "Type a name" + std::string(10, ' '));
  // When "ok" waits for its Enter, after the second refusal.
  const auto okTyped = std::find_if(seen.begin(), seen.end(), [](const auto& s) { return s.first.rfind("ok", 0) == 0; });
  ASSERT_NE(okTyped, seen.end());
  EXPECT_EQ(okTyped->second, "8 characters at most" + std::string(1, ' '));
  EXPECT_TRUE(terminal.scriptEmpty());
  EXPECT_TRUE(link.stopped());
}

}  // namespace

// The Convert menu's conversions, each round trip against the virtual TI-92:
// what is written must read back without a warning, and must be what a
// send or a receive would have made of the same variables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screens/sends.h"
#include "kit/status_row.h"
#include "sim/packet_bytes.h"
#include "shell/conversions.h"
#include "support/files.h"
#include "support/sim_fixture.h"
#include "support/temp_directory.h"
#include "screens/text_sends.h"
#include "transfer/group_file.h"
#include "transfer/group_members.h"
#include "transfer/receive_grouped.h"
#include "screens/receives.h"
#include "transfer/variable_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using sim::Variable;
using testing_support::FilesHere;
using testing_support::ReadBytes;
using testing_support::ReadFile;
using testing_support::WriteBytes;
using testing_support::WriteFile;

// "O" is End in the selector: the last entry, the only file in these tests.
const std::string kPickLast = "O\r";

Bytes Counting(size_t n) {
  Bytes b(n);
  for (size_t k = 0; k < n; ++k) b[k] = static_cast<uint8_t>(k * 7 + 1);
  return b;
}

// A variable file as a standard reader checks it: no header warning, the
// size field and the offset right, 4 zero bytes in front of the contents
// and the sum of the block as its checksum.
Bytes ContentsOfWellFormedFile(const std::string& name) {
  const Bytes file = ReadBytes(name);
  std::vector<std::string> warnings;
  const transfer::VariableFileContents var =
      transfer::ReadVariableFileImage(file, [&](std::string_view w) { warnings.emplace_back(w); });
  EXPECT_TRUE(warnings.empty()) << name << ": " << (warnings.empty() ? "" : warnings.front());
  EXPECT_EQ(var.header.fileSize, file.size()) << name;
  EXPECT_EQ(var.header.dataOffset, 82) << name;
  if (var.block.size() < 6) {
    ADD_FAILURE() << name << ": no data block";
    return {};
  }
  EXPECT_EQ(Bytes(var.block.begin(), var.block.begin() + 4), Bytes(4, 0)) << name;
  unsigned sum = 0;
  for (size_t k = 0; k + 2 < var.block.size(); ++k) sum += var.block[k];
  EXPECT_EQ(var.block[var.block.size() - 2] | var.block[var.block.size() - 1] << 8, sum & 0xFFFF) << name;
  return Bytes(var.block.begin() + 4, var.block.end() - 2);
}

// A grouped file of one variable, x, whose VAR announces `size` bytes
// and whose DATA holds three.
Bytes RecordingAnnouncing(uint32_t size) {
  Bytes file;
  auto record = [&file](const Bytes& bytes) {
    file.push_back(static_cast<uint8_t>(bytes.size()));
    file.push_back(static_cast<uint8_t>(bytes.size() >> 8));
    file.insert(file.end(), bytes.begin(), bytes.end());
  };
  record(sim::VarPacket(size, 0x00, "x"));
  record({});
  Bytes ackAndData = sim::MakePacket(ti92::kCmdAck, {});
  const Bytes data = sim::DataPacket({1, 2, 3});
  ackAndData.insert(ackAndData.end(), data.begin(), data.end());
  record(ackAndData);
  record(sim::MakePacket(ti92::kCmdEot, {}));
  return file;
}

class ConvertTest : public testing_support::SimTest {
 protected:
  void Type(const std::string& keys) { terminal.PushText(keys); }

  // The files of the current directory moved into `into`.
  void MoveFilesInto(const std::string& into) {
    fs::create_directory(into);
    for (const std::string& name : FilesHere()) fs::rename(name, fs::path(into) / name);
  }

  // The final line on the status row.
  std::string LastLine() { return kit::StandingFinal(); }

  // The variables received to individual files, kept in individual/, and
  // to a grouped file, which is then converted here; the names received.
  std::vector<std::string> ReceiveBothWaysAndConvert(const std::vector<Variable>& vars) {
    fs::create_directory("individual");
    fs::current_path("individual");
    calc.QueueSend(vars);
    screens::ReceiveToIndividualFiles(link);
    const std::vector<std::string> received = FilesHere();
    fs::current_path("..");
    calc.QueueSend(vars);
    Type("grp\r");
    screens::ReceiveToGroupedFile(link);
    Type(kPickLast);
    shell::GroupedFileToVariableFiles();
    fs::remove("grp.92_");
    return received;
  }

  testing_support::TempDirectory dir;
};

TEST_P(ConvertTest, PcTextToTextVariableAndBack) {
  struct Case {
    const char* what;
    std::string text;
    std::string back;  // the PC text made of the variable
  } rows[] = {
      {"LF lines", "x:=1\ny:=2\n", "x:=1\ny:=2\n"},
      {"CR LF lines come back with LF", "a\r\nb\r\n\r\nc", "a\nb\n\nc"},
      {"UTF-8 with TI-92 characters", "\xCF\x80r\xC2\xB2 \xE2\x89\xA0 caf\xC3\xA9\n", "\xCF\x80r\xC2\xB2 \xE2\x89\xA0 caf\xC3\xA9\n"},
      {"an empty text", "", ""},
  };
  for (const Case& r : rows) {
    WriteFile("in.TXT", r.text);
    Type(kPickLast + "abc\r");
    shell::PcTextToTextVariable();
    EXPECT_EQ(LastLine(), "Wrote abc.92T") << r.what;
    const Bytes contents = ContentsOfWellFormedFile("abc.92T");

    // The variable is the one the text send makes of the same file.
    calc.memory().clear();
    Type("abc\r");
    platform::ByteFile in;
    in.OpenForReading("in.TXT");
    screens::SendTextFile(link, in);
    in.Close();
    ASSERT_NE(calc.Find("main", "abc"), nullptr) << r.what;
    EXPECT_EQ(calc.Find("main", "abc")->contents, contents) << r.what;

    fs::remove("in.TXT");
    Type(kPickLast);
    shell::TextVariableToPcText();
    EXPECT_EQ(LastLine(), "Wrote abc.txt") << r.what;
    EXPECT_EQ(ReadFile("abc.txt"), r.back) << r.what;

    // Sending the PC text back gives the same variable.
    calc.memory().clear();
    Type("abc\r");
    in.OpenForReading("abc.txt");
    screens::SendTextFile(link, in);
    in.Close();
    ASSERT_NE(calc.Find("main", "abc"), nullptr) << r.what;
    EXPECT_EQ(calc.Find("main", "abc")->contents, contents) << r.what;
    for (const std::string& name : FilesHere()) fs::remove(name);
  }
}

TEST_P(ConvertTest, CharactersWithoutATi92FormAreCountedOnTheLastLine) {
  WriteFile("in.TXT", "1 \xE2\x82\xAC, 2 \xE2\x82\xAC");
  Type(kPickLast + "eur\r");
  shell::PcTextToTextVariable();
  EXPECT_EQ(LastLine(), "Wrote eur.92T; 2 characters have no TI-92 form; written as ?");
  EXPECT_EQ(Row(25), "Wrote eur.92T; 2 characters have no TI-92 form; written as ?" + std::string(20, ' '));
  // Sizes t + 5 and t + 1, high byte first, for the 8 bytes of text.
  EXPECT_EQ(ContentsOfWellFormedFile("eur.92T"), (Bytes{0x00, 0x0D, 0x00, 0x09, 0x20, '1', ' ', '?', ',', ' ',
                                                       '2', ' ', '?', 0x00, 0xE0}));
}

TEST_P(ConvertTest, VariableFilesToAGroupAndBack) {
  const std::vector<Variable> vars = {{"main", "prog1", 0x12, Counting(300)},
                                      {"work", "s", 0x0C, Counting(20)},
                                      {"main", "x", 0x00, {1, 2, 3}},
                                      {"work", "t", 0x0B, Counting(40)}};
  calc.QueueSend(vars);
  screens::ReceiveToIndividualFiles(link);
  const std::vector<std::string> received = FilesHere();
  ASSERT_EQ(received.size(), 4u);

  // "P" moves the bar down, as the Down key; Space marks and moves on.
  Type("P  \rpart\r");
  shell::VariableFilesToGroup();
  EXPECT_EQ(LastLine(), "Wrote part.92G: 2 variables");
  fs::remove("part.92G");
  Type("P    \rgrp\r");
  shell::VariableFilesToGroup();
  EXPECT_EQ(LastLine(), "Wrote grp.92G: 4 variables");
  MoveFilesInto("orig");
  fs::rename("orig/grp.92G", "grp.92G");

  // The group reads without a warning and a send of it gives the calculator the same variables.
  std::vector<std::string> warnings;
  const Bytes group = ReadBytes("grp.92G");
  transfer::MemorySource source(group);
  const transfer::GroupTable table =
      transfer::ReadGroupFileHeader(source, [&](std::string_view w) { warnings.emplace_back(w); });
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(table.entries.size(), 6u);  // two folders and four variables
  calc.memory().clear();
  platform::ByteFile in;
  in.OpenForReading("grp.92G");
  screens::SendGroupFile(link, in);
  in.Close();
  EXPECT_EQ(calc.memory().size(), vars.size());
  for (const Variable& v : vars) {
    ASSERT_NE(calc.Find(v.folder, v.name), nullptr) << v.name;
    EXPECT_EQ(*calc.Find(v.folder, v.name), v) << v.name;
  }

  Type(kPickLast);
  shell::GroupToVariableFiles();
  EXPECT_EQ(LastLine(), "Wrote 4 files: prog1.92P, x.92E, t.92T, s.92S");
  fs::remove("grp.92G");
  EXPECT_EQ(FilesHere(), received);
  for (const std::string& name : received) EXPECT_EQ(ReadBytes(name), ReadBytes("orig/" + name)) << name;
}

TEST_P(ConvertTest, GroupedFileToTheFilesOfAReceiveToIndividualFiles) {
  const std::vector<Variable> vars = {{"main", "prog1", 0x12, Counting(300)},
                                      {"work", "\xE9t\xE9", 0x0C, Counting(9)},
                                      {"", "e", 0x00, {}}};
  const std::vector<std::string> received = ReceiveBothWaysAndConvert(vars);
  EXPECT_EQ(received, (std::vector<std::string>{"e.92E", "prog1.92P", "\xC3\xA9t\xC3\xA9.92S"}));
  EXPECT_EQ(LastLine(), "Wrote 3 files: prog1.92P, \xC3\xA9t\xC3\xA9.92S, e.92E");
  EXPECT_EQ(FilesHere(), received);
  for (const std::string& name : received) {
    EXPECT_EQ(ReadBytes(name), ReadBytes("individual/" + name)) << name;
    ContentsOfWellFormedFile(name);
  }
}

// A newer model's grouped file, and its group file, give the files of that
// model a receive of the same variables gives.
TEST_P(ConvertTest, AGroupedOrGroupFileOfANewerModelGivesThatModelsFiles) {
  const std::vector<Variable> vars = {{"main", "prog1", 0x12, Counting(30)}, {"work", "s", 0x0C, Counting(9)}};
  const struct {
    ti92::Model model;
    const char* line;
  } rows[] = {{ti92::Model::kTi92Plus, "Wrote 2 files: prog1.9XP, s.9XS"},
              {ti92::Model::kTi89, "Wrote 2 files: prog1.89P, s.89S"}};
  for (const auto& r : rows) {
    const std::string place = ti92::FactsOf(r.model).option;
    fs::create_directory(place);
    fs::current_path(place);
    calc.SetModel(r.model);
    const std::vector<std::string> received = ReceiveBothWaysAndConvert(vars);
    EXPECT_EQ(LastLine(), r.line);
    for (const std::string& name : received) EXPECT_EQ(ReadBytes(name), ReadBytes("individual/" + name)) << name;

    std::vector<transfer::GroupMember> members;
    for (const std::string& name : received) {
      transfer::VariableFileContents var = transfer::ReadVariableFileImage(ReadBytes(name), [](std::string_view) {});
      members.push_back({var.header.folder, var.header.name, var.header.type, var.block});
      fs::remove(name);
    }
    fs::remove_all("individual");
    WriteBytes("g" + ti92::GroupExtension(r.model), *transfer::BuildGroupFile(members, r.model));
    Type(kPickLast);
    shell::GroupToVariableFiles();
    EXPECT_EQ(LastLine(), r.line) << "the files of the group's model";
    fs::current_path("..");
  }
}

TEST_P(ConvertTest, ALongListOfFilesEndsWithHowManyMore) {
  std::vector<Variable> vars;
  for (char c = 'a'; c <= 'l'; ++c) vars.push_back({"main", std::string("var") + c, 0x12, {1}});
  calc.QueueSend(vars);
  Type("grp\r");
  screens::ReceiveToGroupedFile(link);
  Type(kPickLast);
  shell::GroupedFileToVariableFiles();
  EXPECT_EQ(FilesHere().size(), 13u);
  EXPECT_EQ(ShownRow(25), "Wrote 12 files: vara.92P, varb.92P, varc.92P, vard.92P, vare.92P \u2026 and 7 more   ");
}

TEST_P(ConvertTest, DamagedOrWrongFilesWriteNothing) {
  struct Case {
    const char* file;
    Bytes bytes;
    void (*convert)();
    const char* line;
  } rows[] = {
      {"cut.92G", Bytes(40, 0), shell::GroupToVariableFiles, "cut.92G ends at byte 40; its header needs 66; nothing written"},
      {"cut.92T", Bytes(60, 0), shell::TextVariableToPcText, "cut.92T ends at byte 60; its header needs 82; nothing written"},
      {"cut.92_", {0x10, 0x00, 0x89}, shell::GroupedFileToVariableFiles,
       "cut.92_ ends at byte 3; record 1 needs 18; nothing written"},
      {"big.92_", RecordingAnnouncing(0xFFFFFFF0), shell::GroupedFileToVariableFiles,
       "The TI-92 announced 4,294,967,280 bytes for x; a variable holds at most 65,535"},
      {"big.92_", RecordingAnnouncing(65536), shell::GroupedFileToVariableFiles,
       "The TI-92 announced 65,536 bytes for x; a variable holds at most 65,535"},
  };
  for (const Case& r : rows) {
    WriteBytes(r.file, r.bytes);
    Type(kPickLast);
    r.convert();
    EXPECT_EQ(LastLine(), r.line) << r.file;
    EXPECT_EQ(FilesHere(), std::vector<std::string>{r.file});
    fs::remove(r.file);
  }

  const transfer::ReceivedName names = transfer::MakeVariableFileName("main\\p", 0x12);
  WriteBytes("p.92T", transfer::ReceivedVariableFileImage(names, 0x12, 1, Bytes{0, 0, 0, 0, 7, 7, 0}));
  Type(kPickLast);
  shell::TextVariableToPcText();
  EXPECT_EQ(LastLine(), "p.92T: not a TEXT variable; nothing written");
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"p.92T"});
}

TEST_P(ConvertTest, EscInTheSelectorConvertsNothing) {
  WriteFile("in.TXT", "x");
  for (auto convert : {shell::TextVariableToPcText, shell::PcTextToTextVariable, shell::GroupToVariableFiles,
                       shell::VariableFilesToGroup, shell::GroupedFileToVariableFiles}) {
    Type("\x1b");
    convert();
  }
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"in.TXT"});
}

// The names offered: the text file's for "Var name", the directory's for
// "Groupe name"; Enter takes them.
TEST_P(ConvertTest, TheNamesOfferedAreTakenWithEnter) {
  fs::create_directory("songs");
  fs::current_path("songs");
  WriteFile("hello.TXT", "x");
  Type(kPickLast + "\r");
  shell::PcTextToTextVariable();
  EXPECT_EQ(LastLine(), "Wrote hello.92T");
  fs::rename("hello.TXT", "../hello.TXT");
  Type(kPickLast + "\r");
  shell::VariableFilesToGroup();
  EXPECT_EQ(LastLine(), "Wrote songs.92G: 1 variable");
}

// Esc erases the name offered; a second Esc leaves with nothing written.
TEST_P(ConvertTest, EscInEachNamePromptConvertsNothing) {
  WriteFile("hello.TXT", "x");
  Type(kPickLast + "\r");
  shell::PcTextToTextVariable();
  fs::remove("hello.TXT");
  kit::ClearFinal();
  for (auto convert : {shell::PcTextToTextVariable, shell::VariableFilesToGroup}) {
    WriteFile("hello.TXT", "x");
    Type(kPickLast + "\x1b\x1b");
    convert();
    EXPECT_EQ(LastLine(), "");
    EXPECT_TRUE(terminal.scriptEmpty());
    fs::remove("hello.TXT");
  }
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"hello.92T"});
}

// An output name taken by a file Convert did not write: N or Esc keeps it
// byte for byte and writes nothing; Y replaces it.
TEST_P(ConvertTest, AFileThereIsReplacedOnlyAfterYes) {
  WriteFile("in.TXT", "from the TI-92\n");
  Type(kPickLast + "notes\r");
  shell::PcTextToTextVariable();
  ASSERT_EQ(LastLine(), "Wrote notes.92T");
  const std::string mine = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n";  // three the TI-92 lacks
  WriteFile("notes.txt", mine);
  const struct {
    const char* answer;
    std::string line;
    std::string left;
  } answers[] = {
      {"n", "notes.txt kept; nothing written", mine},
      {"\x1b", "notes.txt kept; nothing written", mine},
      {"y", "Wrote notes.txt", "from the TI-92\n"},
  };
  for (const auto& a : answers) {
    Type(kPickLast + a.answer);
    shell::TextVariableToPcText();
    EXPECT_NE(ShownRow(10).find("notes.txt exists. Replace it? (Y/N)"), std::string::npos) << a.answer;
    EXPECT_EQ(LastLine(), a.line) << a.answer;
    EXPECT_EQ(ReadFile("notes.txt"), a.left) << a.answer;
    EXPECT_TRUE(terminal.scriptEmpty()) << a.answer;
  }
}

// Several outputs taken: one question for them all.
TEST_P(ConvertTest, SeveralFilesThereAreAskedForOnce) {
  const std::vector<Variable> vars = {{"main", "a", 0x12, {1}}, {"main", "b", 0x12, {2}}, {"main", "c", 0x12, {3}}};
  calc.QueueSend(vars);
  Type("grp\r");
  screens::ReceiveToGroupedFile(link);
  WriteFile("a.92P", "mine");
  WriteFile("c.92P", "mine too");
  Type(kPickLast + "n");
  shell::GroupedFileToVariableFiles();
  EXPECT_NE(ShownRow(10).find("a.92P and 1 other file exist. Replace them? (Y/N)"), std::string::npos);
  EXPECT_EQ(LastLine(), "The files there kept; nothing written");
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"a.92P", "c.92P", "grp.92_"}));
  EXPECT_EQ(ReadFile("c.92P"), "mine too");
  Type(kPickLast + "Y");
  shell::GroupedFileToVariableFiles();
  EXPECT_EQ(LastLine(), "Wrote 3 files: a.92P, b.92P, c.92P");
}

// One cable is enough: the link only checks what the conversions wrote.
INSTANTIATE_TEST_SUITE_P(Cables, ConvertTest, ::testing::Values(6), testing_support::CableName);

}  // namespace

// convert without the screen: each conversion's files, what it names on
// standard output, and the exit status of each fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/files.h"
#include "sim/packet_bytes.h"
#include "support/temp_directory.h"
#include "ti92/models.h"
#include "transfer/variable_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing_support::FilesHere;
using testing_support::ReadBytes;
using testing_support::ReadFile;
using testing_support::WriteBytes;
using testing_support::WriteFile;
using Files = std::vector<std::string>;

struct Outcome {
  int status;
  std::string out, err;
};

class ConvertCommandTest : public ::testing::Test {
 protected:
  Outcome Convert(std::vector<std::string> words) {
    words.insert(words.begin(), "convert");
    std::ostringstream out, err;
    // The link setting is left empty: convert works on files and needs no cable.
    const int status = cli::RunCommandLine(words, {{"voskara", ""}, out, err, false, {}});
    return {status, out.str(), err.str()};
  }

  // A variable file with `size` bytes of contents.
  static Bytes VariableFile(const std::string& folder, const std::string& name, uint8_t type, size_t size,
                            ti92::Model model = ti92::Model::kTi92) {
    // The block is 4 zero bytes, the contents, and the sum of the contents, low byte first. For
    // size 3 the contents are 1, 8 and 15, the sum is 24, and the last two bytes are 0x18 and
    // 0x00. The casts cut the sum to 16 bits.
    Bytes block(4, 0);
    unsigned sum = 0;
    for (size_t k = 0; k < size; ++k) {
      block.push_back(static_cast<uint8_t>(k * 7 + 1));
      sum += block.back();
    }
    block.push_back(static_cast<uint8_t>(sum));
    block.push_back(static_cast<uint8_t>(sum >> 8));
    return transfer::VariableFileImage(folder, name, type, block, model);
  }

  testing_support::TempDirectory dir;
};

TEST_F(ConvertCommandTest, ATextBecomesTheTextVariableASendMakes) {
  WriteFile("hi.txt", "hi\n");
  const Outcome outcome = Convert({"hi.txt"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "hi.92T\n");
  EXPECT_EQ(outcome.err, "");
  // The header: signature, folder main, comment, one entry hi of type 0x0B
  // at offset 0x52, file size 0x63; then the block: 4 zero bytes, sizes 9
  // and 5 (high byte first), " hi" CR, an empty last line, 0 and the TEXT
  // tag E0, the checksum.
  const std::string signature("**TI92**\x01\0main\0\0\0\0", 18);
  // 25 characters and 15 blanks fill a field of 40, so the entry count starts at byte 58. The
  // count (2 bytes), the entry (16), the file size (4) and the two bytes A5 5A put the block at
  // 82, the entry's 0x52. The block's 17 bytes then end the file at 99, or 0x63.
  const std::string comment = "Variable saves by BRENTOX" + std::string(15, ' ');
  // The checksum adds the bytes after the block's 4 zeros: 9 + 5 for the sizes, 286 for the two
  // lines with their CR, and 224 for the tag make 524, or 0x020C, stored as 0C 02.
  const Bytes rest = {0x01, 0x00, 0x52, 0x00, 0x00, 0x00, 'h', 'i', 0, 0, 0, 0, 0, 0, 0x0B, 0x00, 0x00, 0x00,
                      0x63, 0x00, 0x00, 0x00, 0xA5, 0x5A, 0, 0, 0, 0, 0x00, 0x09, 0x00, 0x05, ' ', 'h', 'i',
                      0x0D, ' ', 0x00, 0xE0, 0x0C, 0x02};
  Bytes expected;
  for (char c : signature + comment) expected.push_back(static_cast<uint8_t>(c));
  for (uint8_t b : rest) expected.push_back(b);
  EXPECT_EQ(ReadBytes("hi.92T"), expected);
}

TEST_F(ConvertCommandTest, ATextGoesThereAndBackUnchanged) {
  // Texts that a round trip could spoil: characters of two UTF-8 bytes, no text at all, and a last
  // line without a newline, which must not gain one.
  const std::string texts[] = {"hi\n", "two\nlines\n", "\xCF\x80r\xC2\xB2\nok\n", "", "no end"};
  for (const std::string& text : texts) {
    WriteFile("in.TXT", text);
    ASSERT_EQ(Convert({"in.TXT", "--name", "t1"}).status, 0) << text;
    // With the source gone, out.txt can have come from t1.92T alone. The other two are removed
    // after the round because convert refuses to replace a file that exists.
    fs::remove("in.TXT");
    const Outcome back = Convert({"t1.92T", "out.txt"});
    EXPECT_EQ(back.status, 0) << text;
    EXPECT_EQ(back.out, "out.txt\n");
    EXPECT_EQ(ReadFile("out.txt"), text);
    fs::remove("t1.92T");
    fs::remove("out.txt");
  }
}

TEST_F(ConvertCommandTest, TheVariableNameIsOneTheCalculatorTakes) {
  struct Case {
    std::vector<std::string> words;
    int status;
    Files files;
    std::string err;
  };
  // Without --name the variable takes the source file's name. An output given along with --name
  // decides what the file is called, so n.92T is written and not memo.92T. A bad name leaves just
  // the source behind.
  const Case cases[] = {
      {{"notes.txt"}, 0, {"notes.92T", "notes.txt"}, ""},
      {{"notes.txt", "--name", "Memo_2"}, 0, {"Memo_2.92T", "notes.txt"}, ""},
      {{"notes.txt", "n.92T", "--name", "memo"}, 0, {"n.92T", "notes.txt"}, ""},
      {{"notes.txt", "--name", "2memo"}, 1, {"notes.txt"},
       "voskara: \"2memo\" is no TI-92 variable name (Begin with a letter)\nTry 'voskara convert --help'.\n"},
      {{"notes.txt", "--name", "toolongname"}, 1, {"notes.txt"},
       "voskara: \"toolongname\" is no TI-92 variable name (8 characters at most)\nTry 'voskara convert --help'.\n"},
  };
  for (const Case& c : cases) {
    WriteFile("notes.txt", "x");
    const Outcome outcome = Convert(c.words);
    EXPECT_EQ(outcome.status, c.status) << c.words.back();
    EXPECT_EQ(FilesHere(), c.files) << c.words.back();
    EXPECT_EQ(outcome.err, c.err) << c.words.back();
    for (const std::string& f : FilesHere()) fs::remove(f);
  }
  // This bad name was taken from the file's and not typed, so the message adds the way out,
  // --name.
  WriteFile("my notes.txt", "x");
  EXPECT_EQ(Convert({"my notes.txt"}).err,
            "voskara: \"my notes\" is no TI-92 variable name (Letters, digits, _); give one with --name\n"
            "Try 'voskara convert --help'.\n");
}

TEST_F(ConvertCommandTest, VariableFilesIntoAGroupAndOutAgain) {
  const Files originals = {"prog1.92P", "s.92S", "x.92E"};
  WriteBytes("prog1.92P", VariableFile("main", "prog1", 0x12, 300));
  WriteBytes("s.92S", VariableFile("work", "s", 0x0C, 20));
  WriteBytes("x.92E", VariableFile("main", "x", 0x00, 3));
  const Outcome in = Convert({"prog1.92P", "s.92S", "x.92E", "--group", "all.92G"});
  EXPECT_EQ(in.status, 0) << in.err;
  EXPECT_EQ(in.out, "all.92G\n");
  // The variables come out under the file names they went in with, so they need a directory of
  // their own; beside the originals they would be refused as existing.
  fs::create_directory("out");
  fs::current_path("out");
  const Outcome out = Convert({"../all.92G"});
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, "prog1.92P\nx.92E\ns.92S\n");  // main's variables, then work's
  EXPECT_EQ(FilesHere(), originals);
  for (const std::string& name : originals) EXPECT_EQ(ReadBytes(name), ReadBytes("../" + name)) << name;
}

// The files of the other models: a group of the model its name gives, and
// its variables out again in files of that model, whatever model each
// variable file put in was.
TEST_F(ConvertCommandTest, TheFilesOfEveryModelConvertAlike) {
  using ti92::Model;
  // A TI-89 file and a TI-92 file go into one group, which the ending .89G makes a TI-89 group. s
  // therefore comes out as s.89S, equal to a file built for that model from the start.
  WriteBytes("prog1.89P", VariableFile("main", "prog1", 0x12, 300, Model::kTi89));
  WriteBytes("s.92S", VariableFile("work", "s", 0x0C, 20));
  const Outcome in = Convert({"prog1.89P", "s.92S", "--group", "all.89G"});
  EXPECT_EQ(in.status, 0) << in.err;
  EXPECT_EQ(ReadFile("all.89G").substr(0, 8), "**TI89**");
  fs::create_directory("out");
  fs::current_path("out");
  const Outcome out = Convert({"../all.89G"});
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, "prog1.89P\ns.89S\n");
  EXPECT_EQ(ReadBytes("prog1.89P"), ReadBytes("../prog1.89P"));
  EXPECT_EQ(ReadBytes("s.89S"), VariableFile("work", "s", 0x0C, 20, Model::kTi89));

  WriteFile("memo.txt", "two\nlines\n");
  ASSERT_EQ(Convert({"memo.txt", "memo.92T"}).status, 0);
  const Bytes ti92 = ReadBytes("memo.92T");
  // The TI-92 Plus text is made from a TI-92 one by exchanging the 8 signature bytes; the rest of
  // the file stays as it was.
  const std::string plus = "**TI92P*";
  Bytes memo(plus.begin(), plus.end());
  memo.insert(memo.end(), ti92.begin() + 8, ti92.end());
  WriteBytes("memo.9XT", memo);
  const Outcome text = Convert({"memo.9XT", "back.txt"});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(ReadFile("back.txt"), "two\nlines\n");
}

// A grouped file recorded from a newer model (its packets' machine id)
// gives that model's variable files.
TEST_F(ConvertCommandTest, AGroupedFileOfANewerModelGivesThatModelsFiles) {
  Bytes var = sim::VarPacket(1, 0x12, "main\\p"), data = sim::MakePacket(ti92::kCmdAck, {});
  const Bytes dataPacket = sim::DataPacket({5});
  data.insert(data.end(), dataPacket.begin(), dataPacket.end());
  // The machine id is the first byte of a packet. data holds a 4-byte acknowledgement and then the
  // data packet, so their ids are at 0 and 4.
  var[0] = data[0] = data[4] = 0x88;  // a TI-92 Plus's
  Bytes grouped;
  // A record is its length, low byte first, and then its bytes, so the empty one in the middle is
  // two zero bytes.
  for (const Bytes& record : {var, Bytes{}, data}) {
    grouped.push_back(static_cast<uint8_t>(record.size()));
    grouped.push_back(static_cast<uint8_t>(record.size() >> 8));
    grouped.insert(grouped.end(), record.begin(), record.end());
  }
  WriteBytes("r.92_", grouped);
  const Outcome out = Convert({"r.92_"});
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, "p.9XP\n");
  // The 4 zero bytes, the one content byte 5, and its checksum, 5 and 0.
  const Bytes block = {0, 0, 0, 0, 5, 5, 0};
  EXPECT_EQ(ReadBytes("p.9XP"), transfer::VariableFileImage("main", "p", 0x12, block, ti92::Model::kTi92Plus));
}

TEST_F(ConvertCommandTest, AFileAlreadyThereStaysUnlessForced) {
  WriteBytes("a.92T", VariableFile("main", "a", 0x0B, 10));
  WriteBytes("b.92S", VariableFile("main", "b", 0x0C, 10));
  ASSERT_EQ(Convert({"a.92T", "b.92S", "--group", "g.92G"}).status, 0);
  WriteFile("t.txt", "x");
  WriteFile("t.92T", "old");
  struct Case {
    std::vector<std::string> words;
    std::string taken;
  };
  // The existing file is met in three ways: as the group named, as the name derived from the
  // source, and as an output given outright.
  const Case cases[] = {
      {{"a.92T", "b.92S", "--group", "g.92G"}, "g.92G"},
      {{"t.txt"}, "t.92T"},
      {{"a.92T", "t.92T"}, "t.92T"},
  };
  for (const Case& c : cases) {
    const Files before = FilesHere();
    const Bytes taken = ReadBytes(c.taken);
    const Outcome kept = Convert(c.words);
    EXPECT_EQ(kept.status, 4) << c.taken;
    EXPECT_EQ(kept.out, "");
    EXPECT_EQ(kept.err, "voskara: " + c.taken + " exists; --force replaces it\n");
    EXPECT_EQ(FilesHere(), before);
    EXPECT_EQ(ReadBytes(c.taken), taken);
  }

  // A group's variables: none is written while one of their files stands.
  fs::create_directory("out");
  fs::current_path("out");
  // b is the second variable of the group. That a.92T is not written either shows that the names
  // are checked before the first file is made.
  WriteFile("b.92S", "old");
  EXPECT_EQ(Convert({"../g.92G"}).status, 4);
  EXPECT_EQ(FilesHere(), Files{"b.92S"});
  EXPECT_EQ(ReadFile("b.92S"), "old");
  const Outcome forced = Convert({"../g.92G", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.out, "a.92T\nb.92S\n");
  EXPECT_EQ(ReadBytes("b.92S"), ReadBytes("../b.92S"));
}

TEST_F(ConvertCommandTest, DamagedMissingOrWrongFilesWriteNothing) {
  struct Case {
    std::string file;
    Bytes bytes;
    std::vector<std::string> words;
    int status;
    std::string err;
  };
  // A header without entries is 66 bytes, and one entry of 16 makes the 82 of a variable file. The
  // record's length, 0x0010, and the 2 bytes that hold it make 18. The 10 bytes of g.92G are too
  // few for a header, yet the status is 1 and not 4: the words are judged before the file.
  const Case cases[] = {
      {"cut.92G", Bytes(40, 0), {"cut.92G"}, 4, "voskara: cut.92G ends at byte 40; its header needs 66\n"},
      {"cut.92T", Bytes(60, 0), {"cut.92T"}, 4, "voskara: cut.92T ends at byte 60; its header needs 82\n"},
      {"cut.92_", {0x10, 0x00, 0x89}, {"cut.92_"}, 4, "voskara: cut.92_ ends at byte 3; record 1 needs 18\n"},
      {"p.92P", VariableFile("main", "p", 0x12, 3), {"p.92P", "x.txt"}, 1,
       "voskara: convert: variable files go into a group: convert FILE... --group NAME.92G\n"
       "Try 'voskara convert --help'.\n"},
      {"p.92P", VariableFile("main", "p", 0x12, 3), {"p.92P", "--group", "g.92G", "--name", "x"}, 0, ""},
      {"b.92B", Bytes(10, 0), {"b.92B"}, 1,
       "voskara: convert: b.92B is none of .92T, .TXT, .92G, .92_ (.89T, .89G ...)\nTry 'voskara convert --help'.\n"},
      {"g.92G", Bytes(10, 0), {"g.92G", "out"}, 1,
       "voskara: convert: g.92G gives files named as a receive names them: no OUTPUT\n"
       "Try 'voskara convert --help'.\n"},
      {"x", {}, {"none.92T"}, 4, "voskara: none.92T: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    WriteBytes(c.file, c.bytes);
    const Outcome outcome = Convert(c.words);
    EXPECT_EQ(outcome.status, c.status) << c.file;
    EXPECT_EQ(outcome.err, c.err) << c.file;
    // A success adds the group beside its source; a fault leaves the source alone.
    EXPECT_EQ(FilesHere(), (c.status == 0 ? Files{"g.92G", c.file} : Files{c.file})) << c.file;
    for (const std::string& f : FilesHere()) fs::remove(f);
  }
  // A whole file of type 0x12 with a right checksum, 7 and 0 for the one content byte 7. Its
  // ending .92T gets it taken for a text, and its insides get it refused.
  const transfer::ReceivedName names = transfer::MakeVariableFileName("main\\p", 0x12);
  WriteBytes("p.92T", transfer::ReceivedVariableFileImage(names, 0x12, 1, Bytes{0, 0, 0, 0, 7, 7, 0}));
  EXPECT_EQ(Convert({"p.92T"}).err, "voskara: p.92T: not a TEXT variable\n");
  EXPECT_EQ(FilesHere(), Files{"p.92T"});
}

// A sparse terabyte of each kind: refused by its size, at once.
TEST_F(ConvertCommandTest, ATerabyteFileIsRefusedUnread) {
  // The limit follows the kind of file put in, so n.92P meets the same one as n.92T even on its
  // way into a group.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"n.92T"}, "a TI-92 variable file holds at most 65,626"},
      {{"n.TXT"}, "a PC text for a TEXT variable holds at most 262,096"},
      {{"n.92G"}, "a TI-92 group file holds at most 65,535"},
      {{"n.92_"}, "a grouped file holds at most 4,194,304"},
      {{"n.92P", "--group", "g.92G"}, "a TI-92 variable file holds at most 65,626"},
  };
  for (const auto& [words, limit] : cases) {
    const std::string file = words.front();
    WriteFile(file, "");
    // 2 to the power 40 is the 1,099,511,627,776 of the message. The 1 is widened first because a
    // shift by 40 is undefined for a 32-bit int.
    fs::resize_file(file, std::uintmax_t{1} << 40);
    const Outcome outcome = Convert(words);
    EXPECT_EQ(outcome.status, 4) << file;
    EXPECT_EQ(outcome.err, "voskara: " + file + " holds 1,099,511,627,776 bytes; " + limit + "\n") << file;
    EXPECT_EQ(FilesHere(), Files{file});
    fs::remove(file);
  }
}

}  // namespace

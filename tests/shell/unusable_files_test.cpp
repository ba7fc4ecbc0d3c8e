// Files no transfer can use, met before any work: a picked file far bigger
// than its kind can hold (a sparse terabyte, refused by its size before a
// byte of it is read) and an output name where no file can go (a
// directory, a FIFO), found before the calculator is asked for anything.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screens/sends.h"
#include "kit/status_row.h"
#include "platform/byte_file.h"
#include "shell/conversions.h"
#include "support/files.h"
#include "support/sim_fixture.h"
#include "support/temp_directory.h"
#include "screens/text_sends.h"
#include "screens/backup_screens.h"
#include "screens/receives.h"
#include "screens/screen_capture.h"
#include "ti92/backup_file.h"
#include "transfer/calculator_requests.h"
#include "transfer/file_check.h"
#include "transfer/received_name.h"
#include "transfer/variable_file.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FilesHere;

// The cast comes before the shift because 1 << 40 does not fit a 32-bit int. The value is
// 1,099,511,627,776, which kHugeSize spells out with its digits grouped, so the two change
// together.
constexpr off_t kTerabyte = off_t{1} << 40;
const std::string kHugeSize = "1,099,511,627,776";

// A directory, or a FIFO, at the name.
void MakeUnwritable(const std::string& name, bool fifo) {
  if (fifo) {
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0) << name;
  } else {
    ASSERT_TRUE(fs::create_directory(name)) << name;
  }
}

void MakeHuge(const std::string& name) {
  const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << name;
  // ftruncate sets the length without writing data, so the terabyte takes almost no room on a file
  // system that keeps holes.
  ASSERT_EQ(::ftruncate(fd, kTerabyte), 0) << name;
  ::close(fd);
}

class UnusableFilesTest : public testing_support::SimTest {
 protected:
  // What a box says: its rows with the frames taken out, every run of
  // blanks made one.
  std::string BoxText(int firstRow, int lastRow, int left, int right) {
    std::string rows;
    // The blank before each row keeps the last word of one row apart from the first word of the
    // next.
    for (int row = firstRow; row <= lastRow; ++row) rows += " " + ShownRow(row, left, right);
    // In UTF-8 the frame character is several bytes long, so the whole sequence is replaced, not
    // one char. The blank put in its place cannot match again, which ends the loop.
    for (size_t at; (at = rows.find("║")) != std::string::npos;) rows.replace(at, std::string("║").size(), " ");
    std::string text;
    for (char c : rows) {
      // A blank is kept only after a character that is not one: "  a   b  " becomes "a b ", and
      // the single blank that can be left at the end is taken off below.
      if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // Queues the key ahead of time: the call under test reads its keys from the script, so they must
  // be there before it starts.
  void PressKey() { terminal.Push(platform::InputEvent::Char(' ')); }
  // A screen of its own for each case.
  void ClearScreen() {
    // The full window is set first so that the clear reaches every row where the case before may
    // have left text for BoxText to find.
    console.SetWindow(1, 1, 80, 25);
    console.ClearWindow();
  }

  // The tests use bare file names, and one of them expects FilesHere to list its own file alone,
  // so each test needs a fresh directory.
  testing_support::TempDirectory dir;
};

// The largest file of each kind passes; one byte more does not.
TEST(SizeFault, TheLimitItselfPassesAndOneByteMoreIsRefused) {
  for (const transfer::FileLimit& limit : {transfer::kVariableFileLimit, transfer::kGroupFileLimit,
                                           transfer::kGroupedFileLimit, transfer::kAtVariableFileLimit,
                                           transfer::kBackupFileLimit, transfer::kPcTextFileLimit}) {
    // An empty string means no fault; the limit itself is still allowed.
    EXPECT_EQ(transfer::SizeFault("f", limit.most, limit), "") << limit.kind;
    EXPECT_EQ(transfer::SizeFault("f", limit.most + 1, limit),
              "f holds " + kit::GroupDigits(limit.most + 1) + " bytes; " + limit.kind + " holds at most " +
                  kit::GroupDigits(limit.most));
  }
  // What the largest backup a receive takes makes, and the largest variable.
  const ti92::Backup largest{"1.11", std::vector<uint8_t>(transfer::kLargestBackup, 1)};
  // A backup of the largest size a receive takes must build into a file of exactly the limit. With
  // a lower limit, a backup just received could not be sent back.
  EXPECT_EQ(ti92::BuildBackupFile(largest).size(), transfer::kBackupFileLimit.most);
  const transfer::ReceivedName names = transfer::MakeVariableFileName("main\\v", 0x12);
  // The block is 4 + 65,538 + 2 = 65,544 bytes. Its file must come out at exactly the limit for
  // variable files.
  std::vector<uint8_t> block(4 + 65'538 + 2, 0);
  EXPECT_EQ(transfer::VariableFileImage(names.folder, names.name, 0x12, block).size(), transfer::kVariableFileLimit.most);
}

TEST_P(UnusableFilesTest, EverySendRefusesATerabyteFileByItsSize) {
  using Send = void (*)(tilink::Link&, platform::ByteFile&);
  struct Case {
    const char* file;
    Send send;
    const char* kind;
    const char* most;
  } cases[] = {
      {"n.92P", screens::SendVariableFile, "a TI-92 variable file", "65,626"},
      {"n.92G", screens::SendGroupFile, "a TI-92 group file", "65,535"},
      {"n.92@", screens::SendAtVariableFile, "a '@' variable file", "4,194,304"},
      {"n.92_", screens::SendGroupedFile, "a grouped file", "4,194,304"},
  };
  for (const Case& c : cases) {
    MakeHuge(c.file);
    PressKey();  // closes the box
    platform::ByteFile file;
    file.OpenForReading(c.file);
    c.send(link, file);
    // The message wraps over several rows of the box; BoxText joins them, so the prompt follows
    // the fault on one line.
    EXPECT_EQ(BoxText(10, 13, 6, 75), std::string("This file is not sent: ") + c.file + " holds " + kHugeSize +
                                          " bytes; " + c.kind + " holds at most " + c.most + " Press a key")
        << c.file;
    // No packet at all has left the PC, so the size was checked before the link was used.
    EXPECT_TRUE(calc.packetsFromPc().empty()) << c.file;
    // An empty script shows that the box did wait for the key and took it.
    EXPECT_TRUE(terminal.scriptEmpty()) << c.file;
    fs::remove(c.file);
  }
}

TEST_P(UnusableFilesTest, SendBackupRefusesATerabyteFileByItsSize) {
  MakeHuge("n.92B");
  PressKey();
  platform::ByteFile file;
  file.OpenForReading("n.92B");
  screens::SendBackupFile(link, file);
  // Unlike the other sends, this one shows the bare fault, with no lead-in and no prompt within
  // the rows read.
  EXPECT_EQ(BoxText(10, 12, 1, 80), "n.92B holds " + kHugeSize + " bytes; a TI-92 backup file holds at most 1,048,660");
  EXPECT_TRUE(calc.packetsFromPc().empty());
  EXPECT_TRUE(terminal.scriptEmpty());
}

TEST_P(UnusableFilesTest, TextSendsRefuseATerabyteFileUnread) {
  for (auto send : {screens::SendTextFile, screens::SendHp48TextFile}) {
    MakeHuge("n.txt");
    // Enter stands first in the script because these sends ask for the name before they refuse the
    // file; the key after it answers the refusal.
    terminal.PushText("\r");  // the name offered
    PressKey();
    platform::ByteFile file;
    file.OpenForReading("n.txt");
    send(link, file);
    EXPECT_EQ(BoxText(2, 3, 1, 80), "File too long (at most 65524 bytes) - press a key");
    EXPECT_TRUE(calc.packetsFromPc().empty());
    EXPECT_TRUE(terminal.scriptEmpty());
  }
}

TEST_P(UnusableFilesTest, EveryConversionRefusesATerabyteFileByItsSize) {
  struct Case {
    const char* file;
    void (*convert)();
    const char* kind;
    const char* most;
  } cases[] = {
      {"n.92T", shell::TextVariableToPcText, "a TI-92 variable file", "65,626"},
      {"n.TXT", shell::PcTextToTextVariable, "a PC text for a TEXT variable", "262,096"},
      {"n.92G", shell::GroupToVariableFiles, "a TI-92 group file", "65,535"},
      {"n.92P", shell::VariableFilesToGroup, "a TI-92 variable file", "65,626"},
      {"n.92_", shell::GroupedFileToVariableFiles, "a grouped file", "4,194,304"},
  };
  for (const Case& c : cases) {
    ClearScreen();
    MakeHuge(c.file);
    terminal.PushText("O\r");  // the last entry, the only file
    PressKey();                // closes the box
    c.convert();
    // The same fault is expected twice: alone in the box, and with "; nothing written" added as
    // the final line left standing.
    const std::string fault =
        std::string(c.file) + " holds " + kHugeSize + " bytes; " + c.kind + " holds at most " + c.most;
    EXPECT_EQ(BoxText(10, 12, 1, 80), fault) << c.file;
    EXPECT_EQ(kit::StandingFinal(), fault + "; nothing written") << c.file;
    // The input is still the only file, so no output was created, not even an empty one.
    EXPECT_EQ(FilesHere(), std::vector<std::string>{c.file});
    EXPECT_TRUE(terminal.scriptEmpty()) << c.file;
    fs::remove(c.file);
  }
}

// A directory or a FIFO where the file would go: a box names it, and the
// calculator is never asked.
TEST_P(UnusableFilesTest, ReceivesFindAnUnwritableNameBeforeTheyStart) {
  // With a backup there to fetch, a receive that did start would have something to ask for, and
  // its packets would be seen below.
  calc.SetBackupImage("1.11", std::vector<uint8_t>(100, 7));
  struct Case {
    const char* name;
    bool fifo;
    void (*receive)(tilink::Link&);
    // The name is typed without its extension; the receive adds it, so "bk" runs into the "bk.92B"
    // made beforehand.
    const char* typed;
  } cases[] = {
      {"bk.92B", false, screens::ReceiveBackupToFile, "bk\r"},
      {"bk.92B", true, screens::ReceiveBackupToFile, "bk\r"},
      {"gg.92_", false, screens::ReceiveToGroupedFile, "gg\r"},
      {"gg.92_", true, screens::ReceiveToGroupedFile, "gg\r"},
  };
  for (const Case& c : cases) {
    ClearScreen();
    MakeUnwritable(c.name, c.fifo);
    terminal.PushText(c.typed);
    PressKey();
    c.receive(link);
    EXPECT_EQ(BoxText(10, 12, 1, 80),
              std::string(c.name) + " is " + (c.fifo ? "a FIFO" : "a directory") + "; no file can be written there")
        << c.name;
    EXPECT_TRUE(calc.packetsFromPc().empty()) << c.name;
    EXPECT_TRUE(terminal.scriptEmpty()) << c.name;
    // fs::remove takes away a FIFO or an empty directory alike, which frees the name for the next
    // case.
    fs::remove(c.name);
  }
}

TEST_P(UnusableFilesTest, AScreenCaptureGoesPastAFifoAndADirectory) {
  // The first two numbers are taken by things that are not regular files, so the capture must land
  // on SCREEN03.png. Opening a FIFO for writing normally blocks until a reader comes, so a capture
  // that tried it could hang here.
  ASSERT_EQ(::mkfifo("SCREEN01.png", 0644), 0);
  fs::create_directory("SCREEN02.png");
  PressKey();
  screens::CaptureScreenToPng(link);
  EXPECT_TRUE(fs::is_regular_file("SCREEN03.png"));
  EXPECT_TRUE(fs::is_fifo("SCREEN01.png"));
}

TEST_P(UnusableFilesTest, AConversionFindsAnUnwritableNameBeforeWriting) {
  // The name offered for the output comes from this one, hello.92T, which is where the obstacle is
  // put.
  testing_support::WriteFile("hello.TXT", "x");
  for (bool fifo : {false, true}) {
    ClearScreen();
    MakeUnwritable("hello.92T", fifo);
    terminal.PushText("O\r\r");  // the file, the name offered
    PressKey();
    shell::PcTextToTextVariable();
    const std::string line = std::string("hello.92T is ") + (fifo ? "a FIFO" : "a directory") + "; nothing written";
    EXPECT_EQ(BoxText(10, 12, 1, 80), line);
    EXPECT_EQ(kit::StandingFinal(), line);
    // In the FIFO round this shows that the FIFO was not replaced by a file.
    EXPECT_EQ(fifo, fs::is_fifo("hello.92T"));
    EXPECT_TRUE(terminal.scriptEmpty());
    fs::remove("hello.92T");
  }
}

// One cable is enough: nothing reaches the link.
INSTANTIATE_TEST_SUITE_P(Cables, UnusableFilesTest, ::testing::Values(6), testing_support::CableName);

}  // namespace

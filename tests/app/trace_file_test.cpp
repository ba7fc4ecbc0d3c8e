// The --trace file: appended to, a time on each line, never through a link,
// only a regular file (a FIFO or device is refused at once, before the
// program's screen), and a write that fails said once on the final line of
// the transfer while the program goes on without the trace.
#include "app/trace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/leading_options.h"
#include "kit/status_row.h"
#include "support/console_fixture.h"
#include "support/file_size_limit.h"
#include "support/files.h"
#include "support/temp_directory.h"
#include "tilink/link.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDirectory;

// With its time and newline a line is 59 bytes: 12 for the time, a space, 45 of text and the
// newline.
const std::string kLine = "PC->TI VAR size=300 type=0x12 name=main\\prog1";

TEST(TraceFile, AppendsTimestampedLines) {
  TempDirectory dir;
  // The temporary stream closes at the end of the statement; a truncating open would then lose
  // this line and fail the first comparison.
  std::ofstream("trace.log") << "earlier run\n";
  {
    app::TraceFile file = app::OpenTraceFile("trace.log", {});
    ASSERT_TRUE(file.sink) << file.refusal;
    file.sink("PC->TI RDY");
  }
  std::ifstream in("trace.log");
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "earlier run");
  EXPECT_TRUE(std::regex_match(second, std::regex(R"(\d\d:\d\d:\d\d\.\d\d\d PC->TI RDY)"))) << second;
  EXPECT_TRUE(app::OpenTraceFile("new.log", {}).sink) << "a new name is created";
}

TEST(TraceFile, RefusesAtOnceWhatIsNoRegularFile) {
  TempDirectory dir;
  ASSERT_EQ(::mkfifo("no-reader", 0600), 0);
  // With a reader present a FIFO can be opened for writing at once, so a failing open alone would
  // not refuse this one.
  ASSERT_EQ(::mkfifo("with-reader", 0600), 0);
  // O_NONBLOCK lets the open return though no writer exists.
  const int reader = ::open("with-reader", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::symlink("/nonexistent-quillon-target", "link.log"), 0);
  ASSERT_EQ(::mkdir("directory", 0700), 0);
  const struct {
    const char* path;
    const char* refusal;
  } cases[] = {{"no-reader", "not a regular file"},
               {"with-reader", "not a regular file"},
               {"/dev/full", "not a regular file"},
               {"directory", "not a regular file"},
               {"link.log", "it is a symbolic link"}};
  for (const auto& c : cases) {
    const app::TraceFile file = app::OpenTraceFile(c.path, {});
    EXPECT_FALSE(file.sink) << c.path;
    EXPECT_EQ(file.refusal, c.refusal) << c.path;
  }
  char byte;
  // Zero is end of file: no writer and no bytes left. A byte written earlier would make it 1.
  EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing was written to the FIFO";
  ::close(reader);
  // An open that followed the link could have created its target.
  EXPECT_FALSE(testing_support::Exists("/nonexistent-quillon-target"));
}

TEST(TraceFile, AFailedWriteIsToldOnceAndEndsTheTrace) {
  TempDirectory dir;
  std::vector<std::string> told;
  app::TraceFile file = app::OpenTraceFile("trace.log", [&](const std::string& why) { told.push_back(why); });
  ASSERT_TRUE(file.sink);
  {
    testing_support::FileSizeLimit limit(200);
    // Three lines make 177 bytes and a fourth would reach 236, so the failure comes well before
    // the tenth.
    for (int i = 0; i < 10; ++i) file.sink(kLine);
  }
  // The limit's scope has ended, so only a trace that has really stopped writes nothing; the size
  // check below would see another line.
  file.sink(kLine);
  EXPECT_EQ(told, std::vector<std::string>{"File too large"});
  EXPECT_LE(ReadFile("trace.log").size(), 200u) << "nothing written after the failure";
}

class TraceFailureTest : public testing_support::ConsoleTest {
 protected:
  tilink::Link session;
  TempDirectory dir;
};

TEST_F(TraceFailureTest, TheFinalLineOfTheTransferSaysIt) {
  ASSERT_TRUE(app::StartPacketTrace(session.trace(), "trace.log", "voskara"));
  {
    testing_support::FileSizeLimit limit(100);
    // The temporary vector lives until the call returns, which keeps its data pointer valid.
    for (int i = 0; i < 5; ++i) session.trace().Sent(std::vector<uint8_t>{0x09, 0x68, 0x00, 0x00}.data(), 4);
  }
  kit::ShowFinal("Sent hello (14 bytes)");
  EXPECT_EQ(kit::StandingFinal(), "Sent hello (14 bytes); the trace to trace.log stopped: File too large");
  // The first final line used up the note, so the same text now stands alone.
  kit::ShowFinal("Sent hello (14 bytes)");
  EXPECT_EQ(kit::StandingFinal(), "Sent hello (14 bytes)") << "said once";
}

}  // namespace

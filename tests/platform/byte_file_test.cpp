#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/byte_file.h"
#include "platform/program_exit.h"
#include "platform/terminal_guard.h"
#include "support/file_size_limit.h"
#include "support/temp_directory.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class ByteFiles : public ::testing::Test {
 protected:
  testing_support::TempDirectory dir;
};

int CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.code();
  }
  return 0;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Plant(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The names in the directory: a replacement left behind would show here.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void WriteWhole(const std::string& name, const std::string& text) {
  ByteFile f;
  f.Create(name);
  f.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  f.Close();
}

TEST_F(ByteFiles, WriteThenReadBackWithEndTestAndReset) {
  ByteFile f;
  f.Create("a.bin");
  f.Write({1, 2, 3});
  f.WriteByte(4);
  f.Reset();
  EXPECT_EQ(f.ReadByte(), 1);
  uint8_t rest[3];
  f.Read(rest, 3);
  EXPECT_EQ(rest[2], 4);
  EXPECT_TRUE(f.AtEnd());
  EXPECT_EQ(CodeOf([&] { f.ReadByte(); }), kErrorShortRead);
  f.Close();
  EXPECT_EQ(fs::file_size("a.bin"), 4u);
}

TEST_F(ByteFiles, FailuresCarryTheirCodesAndTheFileName) {
  ByteFile f;
  EXPECT_EQ(CodeOf([&] { f.OpenExisting("missing.txt"); }), ENOENT);
  EXPECT_EQ(CodeOf([&] { f.ReadByte(); }), kErrorNotOpen);
  EXPECT_EQ(CodeOf([&] { f.OpenExisting(""); }), kErrorNoName);
  try {
    f.OpenExisting("missing.txt");
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Report(), "Runtime error 002 at missing.txt.");
    EXPECT_STREQ(e.what(), "Runtime error 002 at missing.txt.");  // one form, wherever it is read
  }
}

TEST_F(ByteFiles, OnlyRegularFilesOpenAndAPipeIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);  // no writer: a blocking open would wait for ever
  fs::create_directory("dir");
  ByteFile f;
  EXPECT_EQ(f.TryOpenForReading("pipe").error, EINVAL);
  EXPECT_EQ(f.TryOpenExisting("pipe").error, EINVAL);
  EXPECT_EQ(f.TryOpenForReading("dir").error, EISDIR);
  EXPECT_EQ(f.TryOpenForReading("/dev/null").error, EINVAL);
  EXPECT_FALSE(f.isOpen());
  // A regular file read after the non-blocking open reads normally.
  Plant("plain", "ab");
  ASSERT_FALSE(f.TryOpenForReading("plain"));
  EXPECT_EQ(f.ReadByte(), 'a');
}

TEST_F(ByteFiles, ReadOnlyFileOpensForReadingButNotForReadAndWrite) {
  { ByteFile f; f.Create("ro.txt"); f.WriteByte('x'); f.Close(); }
  chmod("ro.txt", 0444);
  ByteFile f;
  if (geteuid() != 0) {
    EXPECT_EQ(f.TryOpenExisting("ro.txt").error, EACCES);
  }
  EXPECT_FALSE(f.TryOpenForReading("ro.txt"));
  EXPECT_EQ(f.ReadByte(), 'x');
}

TEST_F(ByteFiles, LargeFilesStreamThroughTheBuffer) {
  ByteFile f;
  f.Create("big");
  for (int i = 0; i < 200000; ++i) f.WriteByte(static_cast<uint8_t>(i));
  f.Reset();
  EXPECT_EQ(f.Size(), 200000u);
  for (int i = 0; i < 200000; ++i) ASSERT_EQ(f.ReadByte(), static_cast<uint8_t>(i));
  EXPECT_TRUE(f.AtEnd());
}

TEST_F(ByteFiles, CreatedFileReplacesTheOldOnlyWhenClosed) {
  Plant("a.txt", "old");
  {
    ByteFile f;
    f.Create("a.txt");
    f.Write({'n', 'e', 'w', '!'});
    EXPECT_EQ(Contents("a.txt"), "old");
    f.Close();
  }
  EXPECT_EQ(Contents("a.txt"), "new!");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST_F(ByteFiles, UnfinishedCreatedFileLeavesTheOldOneAndNoTrace) {
  Plant("a.txt", "old");
  for (bool discard : {false, true}) {
    ByteFile f;
    f.Create("a.txt");
    f.Write({'x'});
    if (discard) f.Discard();
    // otherwise destroyed here without Close, as when an error unwinds
  }
  { ByteFile f; f.Create("fresh.txt"); }
  EXPECT_EQ(Contents("a.txt"), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"});
}

// A child that has a created file half written, then changes directory (so
// only a full path finds the file) and ends by `end`; its wait status.
int HalfWrittenThen(const std::function<void()>& end) {
  pid_t pid = ::fork();
  if (pid == 0) {
    platform::GuardFatalSignals();
    ByteFile f;
    f.Create("a.txt");
    f.Write(std::vector<uint8_t>(200000, 'n'));
    if (::chdir("/") != 0) ::_exit(99);
    end();
    ::_exit(98);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST_F(ByteFiles, AFatalSignalOrExitRemovesTheUnfinishedFileAndKeepsTheOld) {
  Plant("a.txt", "old");
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1}) {
    const int status = HalfWrittenThen([signal] { ::raise(signal); });
    ASSERT_TRUE(WIFSIGNALED(status)) << signal;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"}) << signal;
  }
  const int status = HalfWrittenThen([] { std::exit(4); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(Contents("a.txt"), "old");
}

TEST_F(ByteFiles, AForkedChildEndingRemovesNoneOfItsParentsFiles) {
  ByteFile f;
  f.Create("a.txt");
  f.Write({'n'});
  pid_t pid = ::fork();
  if (pid == 0) {
    platform::GuardFatalSignals();
    std::exit(0);
  }
  ::waitpid(pid, nullptr, 0);
  f.Close();
  EXPECT_EQ(Contents("a.txt"), "n");
}

TEST_F(ByteFiles, FullDiskKeepsTheOldFileWholeAndRemovesThePartialOne) {
  std::string old(3000, 'o');
  Plant("a.txt", old);
  // Fails in Write when the buffer spills, or in Close when it is flushed.
  for (size_t size : {size_t{5000}, size_t{200000}}) {
    testing_support::FileSizeLimit limit(4096);
    EXPECT_EQ(CodeOf([&] { WriteWhole("a.txt", std::string(size, 'n')); }), EFBIG) << size;
    EXPECT_EQ(Contents("a.txt"), old) << size;
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"}) << size;
  }
}

TEST_F(ByteFiles, LinkOfTheNameIsReplacedAndItsTargetNeverWritten) {
  fs::path outside = dir / "outside";
  fs::create_directory(outside);
  fs::create_directory("work");
  Plant(outside / "victim", "keep");
  fs::create_symlink(outside / "victim", "work/planted");
  fs::create_symlink(outside / "absent", "work/dangling");
  for (const char* name : {"work/planted", "work/dangling"}) {
    WriteWhole(name, "mine");
    EXPECT_FALSE(fs::is_symlink(name)) << name;
    EXPECT_EQ(Contents(name), "mine") << name;
  }
  EXPECT_EQ(Contents(outside / "victim"), "keep");
  EXPECT_FALSE(fs::exists(outside / "absent"));
  EXPECT_EQ(Names(outside), std::vector<std::string>{"victim"});
}

TEST_F(ByteFiles, ReplacementKeepsThePermissionBitsAndANewFileFollowsTheUmask) {
  for (mode_t mode : {0600, 0755, 0640}) {
    Plant("f", "old");
    ::chmod("f", mode);
    WriteWhole("f", "new");
    struct stat st;
    ASSERT_EQ(::stat("f", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
    fs::remove("f");
  }
  mode_t mask = ::umask(027);
  WriteWhole("g", "new");
  ::umask(mask);
  struct stat st;
  ASSERT_EQ(::stat("g", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ByteFiles, ReplacementKeepsTheOwnerWhereTheUserMay) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  Plant("f", "old");
  ASSERT_EQ(::chown("f", 65534, 65534), 0);
  WriteWhole("f", "new");
  struct stat st;
  ASSERT_EQ(::stat("f", &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
}

TEST_F(ByteFiles, DirectoriesPipesAndReadOnlyFilesAreNotReplaced) {
  fs::create_directory("d");
  ASSERT_EQ(::mkfifo("p", 0600), 0);
  ByteFile f;
  EXPECT_EQ(f.TryCreate("d").error, EISDIR);
  EXPECT_EQ(f.TryCreate("p").error, EINVAL);
  EXPECT_EQ(f.TryCreate("").error, ENOENT);
  Plant("ro", "old");
  ::chmod("ro", 0444);
  if (geteuid() != 0) {
    EXPECT_EQ(CodeOf([&] { f.Create("ro"); }), EACCES);
  }
  EXPECT_EQ(Contents("ro"), "old");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"d", "p", "ro"}));
  EXPECT_TRUE(fs::is_fifo("p"));
}

}  // namespace

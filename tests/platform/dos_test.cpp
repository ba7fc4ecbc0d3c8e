#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/dos.h"
#include "support/recording_user_terminal.h"
#include "support/temp_directory.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

TEST(Patterns, MatchIgnoringCase) {
  struct Row {
    const char* pattern;
    const char* name;
    bool match;
  } rows[] = {
      {"*.TXT", "notes.txt", true}, {"*.92P", "prog1.92p", true}, {"*.92?", "x.92#", true},
      {"*.92?", "x.92", false},     {"*.*", "MAKEFILE", true},    {"*.48", "a.480", false},
  };
  for (const Row& r : rows) EXPECT_EQ(MatchesPattern(r.pattern, r.name), r.match) << r.pattern << " " << r.name;
}

TEST(DosTime, PacksAndUnpacks) {
  struct tm t {};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 31;
  t.tm_isdst = -1;
  DosTime d = UnpackTime(PackDosTime(mktime(&t)));
  EXPECT_EQ(d.year, 2024);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 7);
  EXPECT_EQ(d.hour, 9);
  EXPECT_EQ(d.minute, 5);
  EXPECT_EQ(d.second, 30);  // two-second steps
}

TEST(DirectorySearch, ListsByMaskInByteOrder) {
  const testing_support::TempDirectory temp(testing_support::TempDirectory::Use::kAside);
  const fs::path& dir = temp.path();
  for (const char* n : {"b.TXT", "a.txt", ".hidden.txt", "C.txt"}) std::ofstream(dir / n) << "x";
  fs::create_directory(dir / "sub.txt");
  mkfifo((dir / "pipe.txt").c_str(), 0600);
  chmod((dir / "a.txt").c_str(), 0444);

  DirectorySearch search;
  SearchEntry e;
  std::vector<std::string> names;
  for (bool found = search.FindFirst((dir / "*.TXT").string(), kAttrAllFiles, e); found; found = search.FindNext(e))
    names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{".hidden.txt", "C.txt", "a.txt", "b.TXT"}));

  names.clear();
  for (bool found = search.FindFirst((dir / "*.*").string(), kAttrAnyEntry, e); found; found = search.FindNext(e))
    if (e.attributes & kAttrDirectory) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "sub.txt"}));

  ASSERT_TRUE(search.FindFirst((dir / "a.txt").string(), kAttrAllFiles, e));
  EXPECT_EQ(e.attributes & kAttrReadOnly, kAttrReadOnly);
  EXPECT_EQ(e.size, 1);
}

TEST(DirectorySearch, RootHasNoParent) {
  DirectorySearch search;
  SearchEntry e;
  for (bool found = search.FindFirst("/*", kAttrAnyEntry, e); found; found = search.FindNext(e)) EXPECT_NE(e.name, "..");
}

TEST(DirectorySearch, AnUnreadableDirectorySaysWhy) {
  DirectorySearch search;
  SearchEntry e;
  EXPECT_FALSE(search.FindFirst("/no/such/directory/*", kAttrAnyEntry, e));
  EXPECT_EQ(search.error().error, ENOENT);
  EXPECT_EQ(search.error().call, "opendir");
  EXPECT_EQ(search.error().path, "/no/such/directory");
}

TEST(ChangeDirectory, AFailureIsTheFailedCall) {
  const platform::SystemError failed = platform::ChangeDirectory("/no/such/directory");
  EXPECT_EQ(failed.error, ENOENT);
  EXPECT_EQ(failed.call, "chdir");
  EXPECT_FALSE(platform::ChangeDirectory(fs::current_path().string()));
}

TEST(Environment, NameIgnoresCase) {
  setenv("QuillonTestVar", "v1", 1);
  EXPECT_EQ(GetEnvironment("QUILLONTESTVAR"), "v1");
  EXPECT_EQ(GetEnvironment("QUILLON_ABSENT"), "");
}

// A program run from here has the user's terminal for the time it runs;
// its status comes back, and 127 when it could not be started.
TEST(RunProgram, GivesTheUsersTerminalBackWhileItRuns) {
  struct Case {
    const char* name;
    std::string program;
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {{"a status", "/bin/sh", {"-c", "exit 3"}, 3},
                        {"no such program", "/nonexistent/quillon-program", {}, 127}};
  for (const Case& c : cases) {
    EXPECT_EQ(RunProgram(c.program, c.arguments), c.status) << c.name << ", no terminal to give back";
    testing_support::RecordingUserTerminal terminal;
    EXPECT_EQ(RunProgram(c.program, c.arguments), c.status) << c.name;
    EXPECT_EQ(terminal.calls, (std::vector<std::string>{"suspend", "resume"})) << c.name;
  }
}

}  // namespace

// DOS services in their Linux form: current directory, directory search
// with DOS attributes and packed times, environment, running a program,
// command-line arguments and the program's end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system_error.h"
#include "platform/current_scope.h"

namespace platform {

// DOS attribute bits.
inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrVolume = 0x08;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;
inline constexpr uint8_t kAttrAnyEntry = 0x3F;
inline constexpr uint8_t kAttrAllFiles = 0x26;

// The current directory as an absolute path ("/" at the root). On Linux
// there are no drives; drive 0 is the only one.
std::string GetCurrentDirectory(int drive = 0);
// Empty on success, else the failed chdir.
SystemError ChangeDirectory(const std::string& path);

struct SearchEntry {
  std::string name;
  uint8_t attributes = 0;
  uint32_t time = 0;  // packed DOS date (high word) and time (low word)
  int64_t size = 0;
};

// FindFirstEntry/FindNextEntry: entries of the current directory (or the
// directory part of the pattern) whose names match the pattern without
// regard to letter case, in byte order of their names. Directories come
// only when the mask has kAttrDirectory, hidden entries (names starting
// with ".") only with kAttrHidden; files are regular files only. "." and
// ".." are directories like others ("..": not at the root).
class DirectorySearch {
 public:
  // True when an entry was found; false when there are no more. A
  // directory that cannot be read has none, and error() says why.
  bool FindFirst(const std::string& pattern, uint8_t mask, SearchEntry& entry);
  bool FindNext(SearchEntry& entry);
  const SystemError& error() const { return error_; }

 private:
  std::vector<SearchEntry> found_;
  size_t next_ = 0;
  SystemError error_;
};

// Whether `name` matches the DOS wildcard `pattern` ("*", "?"; "*.*" matches
// every name), ignoring letter case.
bool MatchesPattern(const std::string& pattern, const std::string& name);

uint32_t PackDosTime(int64_t unixTime);  // local time; before 1980 gives 1980
struct DosTime {
  int year, month, day, hour, minute, second;
};
DosTime UnpackTime(uint32_t packed);

// The value of an environment variable, the name compared ignoring case;
// empty if absent.
std::string GetEnvironment(const std::string& name);

// Runs a program with its arguments (no command interpreter in between),
// waits for its end and gives its exit status: 127 when it could not be
// started (as a shell says), -1 when no process could be made or it did not
// end by itself. The user's terminal is given back for the time it runs.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// The program's parameters (argv without the program's name), for the
// current run: the program's start sets them; a test that holds one of its
// own has its own.
struct ProgramArguments : CurrentScope<ProgramArguments> {
  std::vector<std::string> list;
};
void SetArguments(int argc, char** argv);
int ArgumentCount();
std::string FirstArgument();

// Ends the program: unwinds to main, which gives the terminal back and
// exits with the code.
[[noreturn]] void ExitProgram(int code);

}  // namespace platform

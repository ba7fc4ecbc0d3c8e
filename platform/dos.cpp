#include "platform/dos.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include "platform/program_exit.h"
#include "platform/user_terminal.h"

extern char** environ;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the C library's

namespace platform {


std::string GetCurrentDirectory(int) {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
}

SystemError ChangeDirectory(const std::string& path) {
  if (path.empty()) return SystemError{ENOENT, "chdir", path};
  if (::chdir(path.c_str()) != 0) return LastError("chdir", path);
  return {};
}

bool MatchesPattern(const std::string& pattern, const std::string& name) {
  // DOS reads "*.*" as "any name", with or without an extension.
  if (pattern == "*.*" || pattern == "*") return true;
  return ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

uint32_t PackDosTime(int64_t unixTime) {
  time_t t = static_cast<time_t>(unixTime);
  struct tm local {};
  if (!localtime_r(&t, &local) || local.tm_year < 80) return (0u << 25 | 1u << 21 | 1u << 16);
  int year = std::min(local.tm_year - 80, 127);
  uint32_t date = static_cast<uint32_t>(year << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  uint32_t clock = static_cast<uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  return date << 16 | clock;
}

DosTime UnpackTime(uint32_t packed) {
  uint32_t date = packed >> 16, clock = packed & 0xFFFF;
  return DosTime{static_cast<int>(1980 + (date >> 9)),  static_cast<int>((date >> 5) & 0x0F),
                 static_cast<int>(date & 0x1F),         static_cast<int>(clock >> 11),
                 static_cast<int>((clock >> 5) & 0x3F), static_cast<int>((clock & 0x1F) * 2)};
}

bool DirectorySearch::FindFirst(const std::string& pattern, uint8_t mask, SearchEntry& entry) {
  found_.clear();
  next_ = 0;
  error_ = {};
  std::string dir = ".", namePattern = pattern;
  if (auto slash = pattern.rfind('/'); slash != std::string::npos) {
    dir = slash == 0 ? "/" : pattern.substr(0, slash);
    namePattern = pattern.substr(slash + 1);
  }
  bool atRoot = false;
  if (struct stat here, root; ::stat(dir.c_str(), &here) == 0 && ::stat("/", &root) == 0)
    atRoot = here.st_dev == root.st_dev && here.st_ino == root.st_ino;
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    error_ = LastError("opendir", dir);
    return false;
  }
  while (struct dirent* de = ::readdir(d)) {
    std::string name = de->d_name;
    if (name == ".." && atRoot) continue;  // the root has no parent, as on DOS
    if (!MatchesPattern(namePattern, name)) continue;
    struct stat st;
    std::string path = dir == "." ? name : dir + "/" + name;
    if (::stat(path.c_str(), &st) != 0) continue;
    SearchEntry e;
    e.name = name;
    bool special = name == "." || name == "..";
    if (S_ISDIR(st.st_mode)) {
      if (!(mask & kAttrDirectory)) continue;
      e.attributes |= kAttrDirectory;
    } else if (S_ISREG(st.st_mode)) {
      e.attributes |= kAttrArchive;
    } else {
      continue;  // a FIFO or device would hang whoever opened it
    }
    if (name[0] == '.' && !special) {
      if (!(mask & kAttrHidden)) continue;
      e.attributes |= kAttrHidden;
    }
    if (!(st.st_mode & S_IWUSR)) e.attributes |= kAttrReadOnly;
    e.time = PackDosTime(st.st_mtime);
    e.size = S_ISDIR(st.st_mode) ? 0 : static_cast<int64_t>(st.st_size);
    found_.push_back(std::move(e));
  }
  ::closedir(d);
  std::sort(found_.begin(), found_.end(),
            [](const SearchEntry& a, const SearchEntry& b) { return a.name < b.name; });
  return FindNext(entry);
}

bool DirectorySearch::FindNext(SearchEntry& entry) {
  if (next_ >= found_.size()) return false;
  entry = found_[next_++];
  return true;
}

std::string GetEnvironment(const std::string& name) {
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (!eq) continue;
    if (static_cast<size_t>(eq - *e) == name.size() && ::strncasecmp(*e, name.c_str(), name.size()) == 0)
      return eq + 1;
  }
  return "";
}

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  UserTerminal* terminal = InstalledUserTerminal();
  if (terminal != nullptr) terminal->SuspendTerminal();
  int status = -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(program.c_str(), argv.data());
    ::_exit(127);
  }
  if (pid > 0) {
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  if (terminal != nullptr) terminal->ResumeTerminal();
  return status;
}

void SetArguments(int argc, char** argv) {
  ProgramArguments::Current().list.assign(argv + std::min(argc, 1), argv + argc);
}
int ArgumentCount() { return static_cast<int>(ProgramArguments::Current().list.size()); }
std::string FirstArgument() {
  const std::vector<std::string>& list = ProgramArguments::Current().list;
  return list.empty() ? "" : list.front();
}

void ExitProgram(int code) { throw ProgramExit{code}; }

}  // namespace platform

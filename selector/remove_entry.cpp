#include "selector/remove_entry.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace selector {

namespace {

int RemoveAt(int parentFd, const std::string& name);

std::vector<std::string> NamesIn(DIR* dir) {
  std::vector<std::string> names;
  while (const dirent* de = ::readdir(dir)) {
    std::string name = de->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  return names;
}

// Empties the directory open as `fd`, then removes it from its parent.
int RemoveDirectoryAt(int parentFd, const std::string& name, int fd) {
  struct stat st;
  // A directory without its owner's write bit is read-only: made writable
  // first, as a read-only file is before it is deleted.
  if (::fstat(fd, &st) == 0 && (st.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR))
    ::fchmod(fd, st.st_mode | S_IWUSR | S_IXUSR);
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    int failure = errno;
    ::close(fd);
    return failure;
  }
  int failure = 0;
  // Names are read before anything is removed: a directory changed while it
  // is read may skip entries.
  for (const std::string& child : NamesIn(dir)) {
    int result = RemoveAt(::dirfd(dir), child);
    if (result != 0 && failure == 0) failure = result;
  }
  ::closedir(dir);
  if (failure != 0) return failure;
  return ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int RemoveAt(int parentFd, const std::string& name) {
  struct stat st;
  if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ::unlinkat(parentFd, name.c_str(), 0) == 0 ? 0 : errno;
  // O_NOFOLLOW: a link put in the directory's place since the fstatat is
  // refused, not followed.
  int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  return RemoveDirectoryAt(parentFd, name, fd);
}

}  // namespace

int RemoveEntry(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return EINVAL;
  return RemoveAt(AT_FDCWD, name);
}

}  // namespace selector

#include "app/trace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace app {

namespace {

std::string Timestamp() {
  timeval now{};
  gettimeofday(&now, nullptr);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03ld ", local.tm_hour, local.tm_min,
                local.tm_sec, static_cast<long>(now.tv_usec / 1000));
  return text;
}

// The open trace; after its first failed write, closed for good.
class TraceTarget {
 public:
  TraceTarget(int fd, std::function<void(const std::string&)> onFailure)
      : fd_(fd), onFailure_(std::move(onFailure)) {}
  ~TraceTarget() {
    if (fd_ >= 0) close(fd_);
  }
  TraceTarget(const TraceTarget&) = delete;
  TraceTarget& operator=(const TraceTarget&) = delete;

  // One write per line: what was logged is on disk even if the program dies.
  void Write(const std::string& text) {
    for (size_t done = 0; fd_ >= 0 && done < text.size();) {
      const ssize_t n = write(fd_, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Fail(n < 0 ? errno : ENOSPC);
      done += static_cast<size_t>(n);
    }
  }

 private:
  void Fail(int error) {
    close(fd_);
    fd_ = -1;
    if (onFailure_) onFailure_(std::strerror(error));
  }

  int fd_;
  std::function<void(const std::string&)> onFailure_;
};

// Why `path` is no file to trace to, looked at before it is opened (opening
// a device can already act on it); "" for a regular file or a new name.
std::string RefusalOf(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
  return S_ISREG(st.st_mode) ? "" : "not a regular file";
}

}  // namespace

TraceFile OpenTraceFile(const std::string& path, std::function<void(const std::string& reason)> onFailure) {
  if (std::string refusal = RefusalOf(path); !refusal.empty()) return {nullptr, refusal};
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return {nullptr, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno)};
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // put there since the look
    close(fd);
    return {nullptr, "not a regular file"};
  }
  auto target = std::make_shared<TraceTarget>(fd, std::move(onFailure));
  return {[target](const std::string& line) { target->Write(Timestamp() + line + "\n"); }, ""};
}

}  // namespace app

/*
 * Opens a pseudo-terminal pair, moves bytes through a descriptor such as its master end, and
 * points a symbolic link at a path. The constructor does the setup in order and stops at the first
 * failure, leaving errno in error_; the destructor closes the ends that were opened. PumpBytes
 * loops on the caller's thread: arrived bytes go to take, then tick runs, then what give returns
 * is written out in full.
 */
#include "devices/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

PseudoTerminal::PseudoTerminal() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    error_ = errno;
    return;
  }
  const char* name = ptsname(master_);
  if (name == nullptr) {
    error_ = errno;
    return;
  }
  slavePath_ = name;
  slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios raw{};
  if (slave_ < 0 || tcgetattr(slave_, &raw) != 0) {
    error_ = errno;
    return;
  }
  cfmakeraw(&raw);
  if (tcsetattr(slave_, TCSANOW, &raw) != 0) error_ = errno;
}

PseudoTerminal::~PseudoTerminal() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

size_t PseudoTerminal::UnreadBySlave() const {
  int count = 0;
  if (slave_ < 0 || ioctl(slave_, FIONREAD, &count) != 0 || count < 0) return 0;
  return static_cast<size_t>(count);
}

void PseudoTerminal::DropUnreadBySlave() {
  if (slave_ >= 0) tcflush(slave_, TCIFLUSH);
}

namespace {

int WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // No room just now: wait up to 10 ms, then offer the same remainder again, so a partial write
    // goes on at done.
    if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      poll(&out, 1, 10);
      continue;
    }
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

int PumpBytes(int fd, const BytePump& pump, const std::atomic<bool>& stop) {
  uint8_t buffer[4096];
  while (!stop) {
    pollfd in{fd, POLLIN, 0};
    const int ready = poll(&in, 1, 1);
    if (ready < 0 && errno != EINTR) return errno;
    if (ready > 0 && (in.revents & POLLIN)) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      // On Linux a master whose slave end nobody holds open reads as EIO, so that error is waited
      // out like EAGAIN.
      if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EIO) return errno;
      for (ssize_t i = 0; i < n; ++i) pump.take(buffer[i]);
    }
    pump.tick();
    if (const int error = WriteAll(fd, pump.give())) return error;
  }
  return 0;
}

int PlaceSymlink(const std::string& target, const std::string& link) {
  struct stat info {};
  if (lstat(link.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) return EEXIST;
  const std::string temporary = link + ".new-link";
  // A leftover temporary link would make symlink fail with EEXIST. The rename below swaps the new
  // link in as one step, so the name is never missing in between.
  unlink(temporary.c_str());
  if (symlink(target.c_str(), temporary.c_str()) != 0) return errno;
  if (rename(temporary.c_str(), link.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    return error;
  }
  return 0;
}

}  // namespace platform

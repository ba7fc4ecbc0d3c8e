// A pseudo-terminal for tests of the real terminal code: the program's side
// (slave) and the side a terminal emulator would hold (master).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace testing_support {

struct PtyPair {
  int master = -1;
  int slave = -1;
  explicit PtyPair(int columns = 80, int rows = 25) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ::openpty(&master, &slave, nullptr, nullptr, &size);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~PtyPair() {
    ::close(slave);
    ::close(master);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  void Resize(int columns, int rows) const {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master, TIOCSWINSZ, &size);
  }
  // Everything the program has written so far.
  std::string ReadAll() const {
    std::string out;
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
    }
    return out;
  }
  // Waits (without limit) until the program has written something, then
  // reads it all: for a child process that runs on its own.
  std::string ReadAfterWrite() const {
    pollfd p{master, POLLIN, 0};
    ::poll(&p, 1, 5000);
    return ReadAll();
  }
  void Type(const std::string& bytes) const {
    [[maybe_unused]] ssize_t n = ::write(master, bytes.data(), bytes.size());
  }
};

}  // namespace testing_support

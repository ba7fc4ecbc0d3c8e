// A pseudo-terminal pair for standing in for a serial device: the master end
// is ours, the slave end's path is what another program opens.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class PseudoTerminal {
 public:
  // Opens a pair with the slave in raw mode, kept open here so the master
  // sees no hang-up while no other program has it. On failure fd() is -1
  // and error() holds errno.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int fd() const { return master_; }
  // Bytes written to the master that no program has read from the slave
  // yet, and dropping them (what a calculator sent to nobody).
  size_t UnreadBySlave() const;
  void DropUnreadBySlave();
  int error() const { return error_; }
  const std::string& slavePath() const { return slavePath_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  int error_ = 0;
  std::string slavePath_;
};

// What a program at the master end does with the bytes.
struct BytePump {
  std::function<void(uint8_t)> take;                 // each byte that arrives
  std::function<std::vector<uint8_t>()> give;        // bytes to send now
  std::function<void()> tick;                        // about every millisecond
};
// Moves bytes through `fd` until `stop` is set or the descriptor fails;
// sleeps in poll() while nothing comes. 0, or the errno that ended it.
int PumpBytes(int fd, const BytePump& pump, const std::atomic<bool>& stop);

// Makes `link` a symbolic link to `target`, replacing a link already there
// but never another kind of file. 0, or the errno of the failure (EEXIST for
// a file that is not a link).
int PlaceSymlink(const std::string& target, const std::string& link);

}  // namespace platform

#include "platform/unfinished_files.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace platform {

namespace {

enum SlotState : int { kFree, kFilling, kHeld };

struct Slot {
  std::atomic<int> state{kFree};
  pid_t owner = 0;
  char path[PATH_MAX] = {};
};
Slot slots[kUnfinishedFileSlots];  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the signal handler's table

// `path` as an absolute path: a later change of directory must not make
// the handler remove the wrong file.
std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return "";
  return std::string(cwd) + "/" + path;
}

}  // namespace

int NoteUnfinishedFile(const std::string& path) {
  const std::string full = Absolute(path);
  if (full.empty() || full.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kUnfinishedFileSlots; ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(slots[i].path, full.c_str(), full.size() + 1);
    slots[i].owner = ::getpid();
    slots[i].state.store(kHeld);
    return i;
  }
  return -1;
}

void ForgetUnfinishedFile(int slot) {
  if (slot < 0 || slot >= kUnfinishedFileSlots) return;
  slots[slot].state.store(kFree);
}

void RemoveUnfinishedFiles() {
  const pid_t self = ::getpid();
  for (Slot& slot : slots) {
    if (slot.state.load() == kHeld && slot.owner == self) ::unlink(slot.path);
  }
}

}  // namespace platform

#include "platform/wake_signal.h"

#include <signal.h>

#include <mutex>

namespace platform {

int LineWaitSignal() { return SIGRTMIN + 1; }

void InstallLineWaitHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    sigaction(LineWaitSignal(), &action, nullptr);
  });
}

}  // namespace platform

#include "platform/terminal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/wake_signal.h"
#include "platform/unfinished_files.h"

namespace platform {

namespace {

// Every signal whose default action ends the process, and the real-time
// signals, which end it too. SIGXFSZ is not among them: it is ignored, so
// that a write over the file size limit fails with EFBIG and is reported
// like a full disk instead of ending the program.
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,   SIGPIPE, SIGSEGV,
                                 SIGBUS,  SIGFPE,  SIGILL,  SIGABRT,   SIGXCPU, SIGUSR1,
                                 SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGSYS,  SIGTRAP,
                                 SIGPWR,  SIGSTKFLT, SIGIO};

// Everything the handler needs, kept in plain storage: a signal handler may
// neither allocate nor take locks.
struct Guarded {
  int settingsFd = -1;
  int outputFd = -1;
  termios original{};
  char leave[256] = {};
  size_t leaveLength = 0;
  struct sigaction previous[NSIG];  // by signal number
  termios program{};
  int redrawFd = -1;
};
// The signal handlers reach nothing but globals.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
Guarded guarded;
std::atomic<bool> armed{false};
bool handlersInstalled = false;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, data, length);
    if (n <= 0) return;
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void OnSignal(int signal) {
  int saved = errno;
  RemoveUnfinishedFiles();
  RestoreGuardedTerminal();
  ::sigaction(signal, &guarded.previous[signal], nullptr);
  errno = saved;
  // Delivered again once this handler returns, now to the previous handler
  // or the default action; a fault repeats at its instruction the same way.
  ::raise(signal);
}

void OnStop(int) {
  int saved = errno;
  bool held = armed.load();
  RestoreGuardedTerminal();
  struct sigaction stop {}, mine {};
  stop.sa_handler = SIG_DFL;
  ::sigaction(SIGTSTP, &stop, &mine);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(SIGTSTP);  // the program stops here until it is continued
  ::sigaction(SIGTSTP, &mine, nullptr);
  if (held && guarded.redrawFd >= 0) {
    ::tcsetattr(guarded.settingsFd, TCSANOW, &guarded.program);
    armed = true;
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(guarded.redrawFd, &byte, 1);
  }
  errno = saved;
}

// exit() from anywhere skips the destructors that would remove them.
void OnExit() {
  RemoveUnfinishedFiles();
  RestoreGuardedTerminal();
}

void Guard(int signal) {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  struct sigaction& previous = guarded.previous[signal];
  ::sigaction(signal, &action, &previous);
  // A signal the caller chose to ignore (nohup) stays ignored.
  if (previous.sa_handler == SIG_IGN) ::sigaction(signal, &previous, nullptr);
}

}  // namespace

void GuardFatalSignals() {
  if (handlersInstalled) return;
  handlersInstalled = true;
  for (int signal : kFatalSignals) Guard(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    if (signal != LineWaitSignal()) Guard(signal);
  }
  InstallLineWaitHandler();
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction stop {}, previousStop {};
  stop.sa_handler = OnStop;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &previousStop);
  if (previousStop.sa_handler == SIG_IGN) ::sigaction(SIGTSTP, &previousStop, nullptr);
  std::atexit(OnExit);
}

void GuardTerminal(int settingsFd, int outputFd, const termios& original, const std::string& leave) {
  armed = false;
  guarded.settingsFd = settingsFd;
  guarded.outputFd = outputFd;
  guarded.original = original;
  guarded.leaveLength = std::min(leave.size(), sizeof guarded.leave);
  std::memcpy(guarded.leave, leave.data(), guarded.leaveLength);
  GuardFatalSignals();
  armed = true;
}

void ResumeTerminalAfterStop(const termios& programSettings, int redrawFd) {
  guarded.program = programSettings;
  guarded.redrawFd = redrawFd;
}

void ReleaseTerminalGuard() { armed = false; }

void RestoreGuardedTerminal() {
  if (!armed.exchange(false)) return;
  WriteAll(guarded.outputFd, guarded.leave, guarded.leaveLength);
  ::tcsetattr(guarded.settingsFd, TCSANOW, &guarded.original);
}

}  // namespace platform

#include "platform/terminal_guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <functional>

#include "support/pty_pair.h"
#include "support/temp_directory.h"

namespace {

using testing_support::PtyPair;

// Runs `body` in a child that has armed the guard on the pty with its
// settings made raw; gives the child's wait status.
int RunGuardedChild(const PtyPair& pty, const std::function<void()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    termios original{};
    ::tcgetattr(pty.slave, &original);
    platform::GuardTerminal(pty.slave, pty.slave, original, "<leave>");
    termios raw = original;
    raw.c_lflag &= ~(ICANON | ECHO | ISIG);
    ::tcsetattr(pty.slave, TCSANOW, &raw);
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

bool Canonical(const PtyPair& pty) {
  termios now{};
  ::tcgetattr(pty.slave, &now);
  return (now.c_lflag & ICANON) && (now.c_lflag & ECHO) && (now.c_lflag & ISIG);
}

TEST(TerminalGuard, FatalSignalsRestoreThenEndByTheSignal) {
  for (int signal : {SIGTERM, SIGHUP, SIGSEGV, SIGABRT, SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM,
                     SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP, SIGPWR, SIGSTKFLT, SIGIO, SIGRTMIN,
                     SIGRTMAX}) {
    PtyPair pty;
    int status = RunGuardedChild(pty, [signal] {
      struct rlimit none {0, 0};
      ::setrlimit(RLIMIT_CORE, &none);  // no core file from the test
      ::raise(signal);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << signal;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_NE(pty.ReadAll().find("<leave>"), std::string::npos) << signal;
    EXPECT_TRUE(Canonical(pty)) << signal;
  }
}

TEST(TerminalGuard, AWriteOverTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  testing_support::TempDirectory dir(testing_support::TempDirectory::Use::kAside);
  const std::string file = dir / "big";
  PtyPair pty;
  int status = RunGuardedChild(pty, [&file] {
    struct rlimit small {10, 10};
    ::setrlimit(RLIMIT_FSIZE, &small);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0600);
    char bytes[20] = {};
    const bool firstPart = ::write(fd, bytes, sizeof bytes) == 10;
    const bool refused = ::write(fd, bytes, sizeof bytes) < 0 && errno == EFBIG;
    ::_exit(firstPart && refused ? 0 : 1);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "SIGXFSZ ended the program";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with EFBIG";
}

TEST(TerminalGuard, ExitFromAnywhereRestores) {
  PtyPair pty;
  int status = RunGuardedChild(pty, [] { std::exit(3); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(pty.ReadAll(), "<leave>");  // once only
  EXPECT_TRUE(Canonical(pty));
}

TEST(TerminalGuard, ReleasedGuardDoesNothing) {
  PtyPair pty;
  int status = RunGuardedChild(pty, [] {
    platform::ReleaseTerminalGuard();
    ::raise(SIGTERM);
  });
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(pty.ReadAll(), "");
}

TEST(TerminalGuard, AnIgnoredHangUpStaysIgnored) {
  PtyPair pty;
  int status = 0;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGHUP, SIG_IGN);  // as under nohup, before the guard is armed
    termios original{};
    ::tcgetattr(pty.slave, &original);
    platform::GuardTerminal(pty.slave, pty.slave, original, "");
    ::raise(SIGHUP);
    ::_exit(7);
  }
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace

namespace {

TEST(TerminalGuard, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  PtyPair pty;
  int redraw[2];
  ASSERT_EQ(::pipe(redraw), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    // A group of its own whose parent is in the session: the kernel drops
    // stop signals sent to an orphaned group, as the test runner's may be.
    ::setpgid(0, 0);
    ::alarm(20);  // a failure ends the child instead of hanging the test
    ::close(redraw[0]);
    termios original{};
    ::tcgetattr(pty.slave, &original);
    platform::GuardTerminal(pty.slave, pty.slave, original, "<leave>");
    termios raw = original;
    raw.c_lflag &= ~(ICANON | ECHO | ISIG);
    ::tcsetattr(pty.slave, TCSANOW, &raw);
    platform::ResumeTerminalAfterStop(raw, redraw[1]);
    char ready = 1;
    [[maybe_unused]] ssize_t n = ::write(redraw[1], &ready, 1);
    for (;;) ::pause();
  }
  ::close(redraw[1]);
  char byte = 0;
  ASSERT_EQ(::read(redraw[0], &byte, 1), 1);  // the child holds the terminal
  ::kill(pid, SIGTSTP);
  int status = 0;
  ::waitpid(pid, &status, WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(Canonical(pty)) << "given back while stopped";
  EXPECT_EQ(pty.ReadAll(), "<leave>");
  ::kill(pid, SIGCONT);
  ASSERT_EQ(::read(redraw[0], &byte, 1), 1) << "asked for a redraw";
  EXPECT_FALSE(Canonical(pty)) << "taken again";
  ::kill(pid, SIGTERM);
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(pty.ReadAll(), "<leave>") << "and given back once more at the end";
  ::close(redraw[0]);
}

}  // namespace

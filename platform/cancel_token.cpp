/*
 * Gathers requests to stop into one token that remembers the first reason. Poll looks at a
 * standing request, then at the sources in the order they were added, and what it finds stays
 * raised until Clear. AddPollFds collects the descriptors that let a sleeping wait wake for a
 * source. SignalSource and its handler meet only in the globals below, since a handler gets no
 * object.
 */
#include "platform/cancel_token.h"

#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "platform/user_terminal.h"

namespace platform {

void CancelToken::AddSource(CancelSource* source) { sources_.push_back(source); }

void CancelToken::RemoveSource(CancelSource* source) { std::erase(sources_, source); }

void CancelToken::Cancel(CancelReason reason) {
  // The first standing reason is kept; a later Cancel doesn't replace it.
  if (requested_ == CancelReason::kNone) requested_ = reason;
  Raise(reason);
}

void CancelToken::Raise(CancelReason reason) {
  // A flag already up keeps its reason until Clear.
  if (!raised()) reason_ = reason;
}

bool CancelToken::Poll() {
  if (requested_ != CancelReason::kNone) {
    Raise(requested_);
    return true;
  }
  for (CancelSource* source : sources_) {
    if (source->Raised()) {
      Raise(source->reason());
      return true;
    }
  }
  return false;
}

void CancelToken::AddPollFds(std::vector<pollfd>& fds) const {
  for (const CancelSource* source : sources_) {
    const int fd = source->pollFd();
    if (fd >= 0) fds.push_back(pollfd{fd, POLLIN, 0});
  }
}

bool KeyWaitingSource::Raised() {
  UserTerminal* terminal = InstalledUserTerminal();
  return terminal != nullptr && terminal->KeyWaiting();
}

int KeyWaitingSource::pollFd() const {
  UserTerminal* terminal = InstalledUserTerminal();
  return terminal != nullptr ? terminal->keyboardFd() : -1;
}

namespace {

// What the handler may touch: it runs between any two instructions, and a
// signal handler reaches nothing but globals.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
volatile sig_atomic_t caughtSignal = 0;
int signalFd = -1;
bool sourceAlive = false;
struct sigaction previousInt {}, previousTerm {};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

extern "C" void OnCancelSignal(int number) {
  // The write may change errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  // Set before the write, so a wait woken by the descriptor already finds Raised true.
  caughtSignal = number;
  const uint64_t one = 1;
  if (signalFd >= 0) (void)!::write(signalFd, &one, sizeof one);
  errno = savedErrno;
}

}  // namespace

SignalSource::SignalSource() {
  if (sourceAlive) throw std::logic_error("a second SignalSource");
  // Non-blocking, so the handler's write can't hang. If no descriptor can be had, pollFd gives -1
  // and Raised still works.
  signalFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  caughtSignal = 0;
  // The globals are ready before the handlers that use them are installed.
  sourceAlive = true;
  struct sigaction action {};
  action.sa_handler = OnCancelSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, &previousInt);
  ::sigaction(SIGTERM, &action, &previousTerm);
}

SignalSource::~SignalSource() {
  ::sigaction(SIGINT, &previousInt, nullptr);
  ::sigaction(SIGTERM, &previousTerm, nullptr);
  // Closed only after the old handlers are back, so that a late signal doesn't write to a closed
  // descriptor.
  if (signalFd >= 0) ::close(signalFd);
  signalFd = -1;
  sourceAlive = false;
}

bool SignalSource::Raised() { return caughtSignal != 0; }

int SignalSource::pollFd() const { return signalFd; }

int SignalSource::signal() const { return caughtSignal; }

}  // namespace platform

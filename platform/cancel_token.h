// What stops a link operation: a key waiting on the full screen, SIGINT or
// SIGTERM on a command line, a wait that lasted longer than allowed, or the
// caller. The link's waits and drivers ask the token, never the console;
// what may raise it is given to it as sources.
#pragma once

#include <poll.h>

#include <chrono>
#include <vector>

namespace platform {

enum class CancelReason { kNone, kKey, kSignal, kTimeout, kCaller };

// One thing that may ask a transfer to stop.
class CancelSource {
 public:
  virtual ~CancelSource() = default;
  // Looked at each time the link checks; true while it asks to stop.
  virtual bool Raised() = 0;
  virtual CancelReason reason() const = 0;
  // A descriptor that becomes readable when Raised may have become true,
  // so a sleeping wait wakes for it (-1: none).
  virtual int pollFd() const { return -1; }
};

class CancelToken {
 public:
  // `source` is looked at by every Check until removed; it outlives that.
  void AddSource(CancelSource* source);
  void RemoveSource(CancelSource* source);

  // A standing request to stop, from the caller or from a wait that ran
  // out of time: every Poll sees it until Clear.
  void Cancel(CancelReason reason = CancelReason::kCaller);
  // Whether anything asks to stop now (a source, or a standing request);
  // when something does, the flag is raised too.
  bool Poll();
  // Raises the flag alone, as a driver does when an operation ended early.
  void Raise(CancelReason reason);
  // The flag the transfers look at, without asking the sources.
  bool raised() const { return reason_ != CancelReason::kNone; }
  CancelReason reason() const { return reason_; }
  // Lowers the flag and forgets a standing request, for the next transfer
  // (the sources stay).
  void Clear() { reason_ = requested_ = CancelReason::kNone; }

  // What a sleeping wait must also wake for.
  void AddPollFds(std::vector<pollfd>& fds) const;

  // How long one wait for the other end may last before it raises the
  // token with kTimeout; zero, the default, waits for ever.
  void SetWaitLimit(std::chrono::milliseconds limit) { waitLimit_ = limit; }
  std::chrono::milliseconds waitLimit() const { return waitLimit_; }

 private:
  std::vector<CancelSource*> sources_;
  CancelReason reason_ = CancelReason::kNone;
  CancelReason requested_ = CancelReason::kNone;
  std::chrono::milliseconds waitLimit_{0};
};

// A source given to a token for as long as this lives.
class CancelSourceScope {
 public:
  CancelSourceScope(CancelToken& token, CancelSource& source) : token_(token), source_(source) {
    token_.AddSource(&source_);
  }
  ~CancelSourceScope() { token_.RemoveSource(&source_); }
  CancelSourceScope(const CancelSourceScope&) = delete;
  CancelSourceScope& operator=(const CancelSourceScope&) = delete;

 private:
  CancelToken& token_;
  CancelSource& source_;
};

// The keyboard of the installed console (user_terminal.h): raised while a key waits, which is left
// in the keyboard buffer for whoever reads keys next.
class KeyWaitingSource final : public CancelSource {
 public:
  bool Raised() override;
  CancelReason reason() const override { return CancelReason::kKey; }
  int pollFd() const override;
};

// SIGINT and SIGTERM, for a program without a screen. While one of these is
// alive, either signal raises it: the handler only sets a flag and makes an
// eventfd readable, both async-signal-safe. The handlers it replaced are
// put back when it goes. Signals are the process's, so there is one alive
// at a time (a second one throws).
class SignalSource final : public CancelSource {
 public:
  SignalSource();
  ~SignalSource() override;
  SignalSource(const SignalSource&) = delete;
  SignalSource& operator=(const SignalSource&) = delete;

  bool Raised() override;
  CancelReason reason() const override { return CancelReason::kSignal; }
  int pollFd() const override;
  // The signal that came (0: none yet).
  int signal() const;
};

}  // namespace platform

// The one way a link operation waits for the other end of the cable.
//
// Every wait keeps polling the lines and its cancel token, but goes through
// a LinkWait: it spins for a moment while the other side is answering, then
// sleeps in poll() on the device and what may cancel (the keyboard, a
// signal's eventfd), so a program waiting for a silent calculator costs no
// CPU and a key press is still seen at once. A wait longer than the token's
// limit raises the token.
// A simulated device is advanced instead, and with no descriptor to sleep on
// (the headless tests) it never sleeps. A device problem reported since the
// last wait is handed up here (device_problem.h); a device that hangs up is
// no longer slept on, so a wait for a gone device sleeps like any other.
#pragma once

#include <array>
#include <chrono>
#include <vector>

#include "platform/cancel_token.h"

namespace platform {

// What a waiting link operation sleeps on besides what may cancel it.
struct PollTarget {
  int fd = -1;
  short events = 0;
  // The change awaited wakes no descriptor (modem lines without a watcher,
  // the parallel port): the wait looks again after short naps that grow
  // with the silence.
  bool nap = false;
  // The descriptor becomes readable at every change awaited (the line
  // watcher, data on a tty, a USB transfer finishing): while it has not,
  // there is nothing new to look at, so the wait never spins on the
  // device; it sleeps on the descriptor, after spinning on it only as long
  // as the cable's answer times make worthwhile.
  bool signalsChange = false;
  // And no change is ever missed (data on a tty, a USB transfer finishing;
  // the line watcher may miss one between two of its own waits), so the
  // sleep's timeout only bounds a key typed into a terminal without a
  // descriptor, and may be long.
  bool missesNothing = false;
};

// The device end of a wait: what to sleep on, and for a simulated device
// the chance to move on its own.
class WaitSource {
 public:
  virtual ~WaitSource() = default;
  // The device descriptor worth sleeping on while the link waits, if any.
  virtual PollTarget pollTarget() { return {}; }
  // Every descriptor worth sleeping on (a USB library has several); by
  // default the one above.
  virtual void AddPollTargets(std::vector<PollTarget>& targets) {
    const PollTarget target = pollTarget();
    if (target.fd >= 0) targets.push_back(target);
  }
  // What the sleep on the first of those descriptors found (poll's
  // revents): a hang-up or an error there means the device has gone.
  virtual void DeviceEvents(short) {}
  // Called each time a link wait goes round its loop. A simulated device
  // advances here; it returns true while it has work of its own to do, so
  // the wait does not sleep.
  virtual bool Advance() { return false; }
};

// How long the other end took to answer a cable's last waits. A wait
// spins only while an answer is likely to come soon: against a peer that
// answers late it sleeps at once, and where nothing wakes it on a change it
// sleeps through most of the time the peer has needed lately before it
// looks in short naps.
class AnswerTimes {
 public:
  using Duration = std::chrono::steady_clock::duration;
  void Record(Duration took);
  // How long a wait spins before it sleeps: the full spin until answers
  // are known, then three times what the quick ones took, none when all
  // but one came later than the full spin.
  Duration spin() const { return spin_; }
  // How long a wait may sleep before its first look: most of the quickest
  // recent answer when answers come late, else nothing.
  Duration lead() const { return lead_; }

 private:
  Duration Spin() const;
  Duration Lead() const;
  static constexpr int kKept = 8;
  std::array<Duration, kKept> last_{};
  int count_ = 0;
  int next_ = 0;
  Duration quickest_{}, second_{};  // of the last kKept
  // Worked out at each answer, not at each look of a wait.
  Duration spin_ = std::chrono::microseconds(200);
  Duration lead_{};
};

// Whether anything asks the link to stop (CancelToken::Poll), asked no
// more often than every 100 µs where asking is a poll() of the terminal's
// descriptor: on a fast line one per read of the lines would cost more than
// the reads, and nobody can tell a key seen that much later.
class StopCheck {
 public:
  bool Poll(CancelToken& cancel);

 private:
  std::chrono::steady_clock::time_point next_{};
};

// A pause of `ms` between two looks at a device: the console's delay when
// one is installed (it presents the screen first, and a headless test
// counts it), a sleep otherwise.
void PauseMs(int ms);

class LinkWait {
 public:
  // `source` (null: nothing but `cancel`) is what the cable waits on;
  // `answers`, if given, the cable's answer times, which set the spin.
  LinkWait(WaitSource* source, CancelToken& cancel, AnswerTimes* answers = nullptr);
  // Called once each time round the wait's loop, after a poll that found
  // nothing.
  void Step();
  // The other end answered: its time goes into the answer times.
  void Answered();
  // Sleeps ended by the device's descriptor (data, room, a line change).
  int deviceWakes() const { return deviceWakes_; }

 private:
  WaitSource* source_;
  CancelToken& cancel_;
  AnswerTimes* answers_;
  int deviceWakes_ = 0;
  // From the first step: a wait that never steps never reads the clock.
  bool started_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace platform

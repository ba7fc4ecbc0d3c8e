#include "devices/wait.h"

#include <poll.h>

#include <algorithm>

#include "devices/device_problem.h"
#include "platform/user_terminal.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Spin this long while the other end is probably answering, then sleep
// until a key, data on a tty or a change of the lines (through the line
// watcher) wakes the wait; the timeouts only bound a change missed between
// two looks, so they may grow long once nobody answers.
constexpr microseconds kSpinTime{200};
struct SleepPhase {
  milliseconds until;  // waited so far
  int sleepMs;
};
constexpr SleepPhase kPhases[] = {{milliseconds{20}, 1}, {milliseconds{200}, 5}};
constexpr int kLongestSleepMs = 50;
// Where nothing wakes on a change, naps grow from a few microseconds with
// the silence (a hundredth of the time waited), to a millisecond after a
// tenth of a second: a late answer costs about 1% more time, a silent
// calculator a thousand cheap looks a second.
constexpr microseconds kShortestNap{5};
constexpr microseconds kLongestNap{1000};
constexpr int kNapFraction = 100;

// Every answer within the full spin is worth spinning three times as long
// for, plus a little for a thread's scheduling and the calls that see it.
constexpr int kSpinFactor = 3;
constexpr microseconds kSpinMargin{50};
// A late peer is slept for this share of its quickest recent answer, a
// share that leaves the naps after it room to see when the peer answers
// sooner: the time measured is when the answer was seen, so a lead too near
// the answer would only ever grow.
constexpr int kLeadPercent = 85;
constexpr microseconds kLeadFrom = 2 * kSpinTime;
constexpr int kNapsAfterLead = 10;
// The spin goes by the second quickest of the last answers: an answer seen
// only after a sleep was seen late (the wake-up is in its time), so answers
// that come quickly now and then are worth spinning for however many of
// the others were slept through; one quick answer alone among late ones is
// not.
// However late the peer, a wait looks again at least this often.
constexpr milliseconds kLongestLead{50};
constexpr microseconds kStopCheckInterval{100};

int SleepFor(Clock::duration waited) {
  for (const SleepPhase& phase : kPhases) {
    if (waited < phase.until) return phase.sleepMs;
  }
  return kLongestSleepMs;
}

timespec NapFor(Clock::duration waited, Clock::duration lead) {
  auto nap = std::clamp(std::chrono::duration_cast<microseconds>(waited) / kNapFraction, kShortestNap,
                        kLongestNap);
  // Nothing is likely to change before the lead is up: sleep through it,
  // then look in naps of a share of it.
  const auto ahead = std::chrono::duration_cast<microseconds>(lead);
  nap = std::max(nap, waited < lead ? ahead - std::chrono::duration_cast<microseconds>(waited)
                                    : ahead / kNapsAfterLead);
  return timespec{static_cast<long>(nap.count() / 1000000), static_cast<long>(nap.count() % 1000000) * 1000};
}


}  // namespace

void AnswerTimes::Record(Duration took) {
  last_[static_cast<size_t>(next_)] = took;
  next_ = (next_ + 1) % kKept;
  if (count_ < kKept) ++count_;
  if (count_ < kKept) return;
  // The two quickest are all the spin and the lead go by.
  quickest_ = second_ = Duration::max();
  for (const Duration answer : last_) {
    if (answer < quickest_) {
      second_ = quickest_;
      quickest_ = answer;
    } else if (answer < second_) {
      second_ = answer;
    }
  }
  spin_ = Spin();
  lead_ = Lead();
}

AnswerTimes::Duration AnswerTimes::Spin() const {
  const Duration quick = second_;
  if (quick > kSpinTime) return Duration::zero();
  return std::min<Duration>(kSpinTime, kSpinFactor * quick + kSpinMargin);
}

AnswerTimes::Duration AnswerTimes::Lead() const {
  const Duration quickest = quickest_;
  if (quickest < kLeadFrom) return Duration::zero();
  return std::min<Duration>(kLongestLead, quickest * kLeadPercent / 100);
}

bool StopCheck::Poll(CancelToken& cancel) {
  // A terminal with no descriptor (or none at all) is asked without a system call.
  UserTerminal* terminal = InstalledUserTerminal();
  if (terminal == nullptr || terminal->keyboardFd() < 0) return cancel.Poll();
  const Clock::time_point now = Clock::now();
  if (now < next_) return false;
  next_ = now + kStopCheckInterval;
  return cancel.Poll();
}

void PauseMs(int ms) {
  if (UserTerminal* terminal = InstalledUserTerminal()) {
    terminal->DelayMs(ms);
    return;
  }
  const timespec pause{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&pause, nullptr);
}

LinkWait::LinkWait(WaitSource* source, CancelToken& cancel, AnswerTimes* answers)
    : source_(source), cancel_(cancel), answers_(answers) {}

// An answer that came before the first step took no waiting: nothing to
// read the clock for (on a fast line most do).
void LinkWait::Answered() {
  if (answers_ != nullptr) answers_->Record(started_ ? Clock::now() - start_ : Clock::duration::zero());
}

void LinkWait::Step() {
  if (!started_) {
    start_ = Clock::now();
    started_ = true;
  }
  DeliverDeviceProblem();
  if (source_ != nullptr && source_->Advance()) return;
  const Clock::duration waited = Clock::now() - start_;
  if (cancel_.waitLimit().count() > 0 && waited >= cancel_.waitLimit()) {
    cancel_.Cancel(CancelReason::kTimeout);
    return;
  }
  const PollTarget device = source_ != nullptr ? source_->pollTarget() : PollTarget{};
  const bool signalsChange = device.signalsChange;
  // Room in a full kernel buffer is announced by poll(): spinning would
  // only ask the device again and again.
  const bool awaitingRoom = device.fd >= 0 && (device.events & POLLOUT);
  // Without answer times to go by, a descriptor that tells of the change
  // is slept on at once.
  const Clock::duration spin = answers_ != nullptr ? answers_->spin()
                               : signalsChange  ? Clock::duration::zero()
                                                : Clock::duration{kSpinTime};
  if (waited < spin && !awaitingRoom && !signalsChange) return;
  std::vector<PollTarget> devices;
  if (source_ != nullptr) source_->AddPollTargets(devices);
  std::vector<pollfd> fds;
  cancel_.AddPollFds(fds);
  const size_t firstDevice = fds.size();
  for (const PollTarget& target : devices) fds.push_back(pollfd{target.fd, target.events, 0});
  if (fds.empty() && !device.nap) return;  // nothing could wake us: keep polling
  const Clock::duration lead = answers_ != nullptr ? answers_->lead() : Clock::duration::zero();
  const int sleepMs = device.missesNothing ? kLongestSleepMs : SleepFor(waited);
  const timespec sleep = device.nap ? NapFor(waited, lead) : timespec{0, sleepMs * 1000000L};
  const timespec now{0, 0};
  int ready = 0;
  while (signalsChange && Clock::now() - start_ < spin && ready == 0) {
    ready = ppoll(fds.data(), fds.size(), &now, nullptr);
  }
  if (ready == 0) ready = ppoll(fds.data(), fds.size(), &sleep, nullptr);
  if (ready > 0 && fds.size() > firstDevice) {
    const short revents = fds[firstDevice].revents;
    if (revents != 0) ++deviceWakes_;
    source_->DeviceEvents(revents);
  }
}

}  // namespace platform

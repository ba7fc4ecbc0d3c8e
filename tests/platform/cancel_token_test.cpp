// What stops a link operation: the token's flag and standing requests, the
// console's waiting key, SIGINT and SIGTERM, and a wait's time limit.
#include "platform/cancel_token.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <optional>

#include "platform/current_scope.h"
#include "devices/wait.h"
#include "support/console_fixture.h"

namespace {

using platform::CancelReason;
using platform::CancelToken;

struct Switch : platform::CancelSource {
  bool on = false;
  bool Raised() override { return on; }
  CancelReason reason() const override { return CancelReason::kKey; }
};

TEST(CancelTokenTest, PollSeesSourcesAndRequestsRaiseOnlyTheFlag) {
  CancelToken token;
  Switch key;
  platform::CancelSourceScope scope(token, key);
  EXPECT_FALSE(token.Poll());
  EXPECT_FALSE(token.raised());

  token.Raise(CancelReason::kCaller);  // an operation that ended early
  EXPECT_TRUE(token.raised());
  EXPECT_FALSE(token.Poll()) << "nothing asks to stop now";

  token.Clear();
  key.on = true;
  EXPECT_TRUE(token.Poll());
  EXPECT_EQ(token.reason(), CancelReason::kKey);
  key.on = false;
  EXPECT_FALSE(token.Poll());
  EXPECT_TRUE(token.raised()) << "the flag stays until cleared";

  token.Clear();
  token.Cancel(CancelReason::kTimeout);
  EXPECT_TRUE(token.Poll()) << "a request stands";
  EXPECT_TRUE(token.Poll());
  EXPECT_EQ(token.reason(), CancelReason::kTimeout);
  token.Clear();
  EXPECT_FALSE(token.Poll());
  EXPECT_FALSE(token.raised());
}

TEST(CancelTokenTest, TheFirstReasonIsKept) {
  CancelToken token;
  token.Raise(CancelReason::kSignal);
  token.Cancel(CancelReason::kCaller);
  EXPECT_EQ(token.reason(), CancelReason::kSignal);
}

TEST(CancelTokenTest, ARemovedSourceIsNoLongerAsked) {
  CancelToken token;
  Switch key;
  key.on = true;
  { platform::CancelSourceScope scope(token, key); }
  EXPECT_FALSE(token.Poll());
}

class KeySourceTest : public testing_support::ConsoleTest {};

TEST_F(KeySourceTest, AWaitingKeyStopsAndStaysForTheScreen) {
  CancelToken token;
  platform::KeyWaitingSource keys;
  platform::CancelSourceScope scope(token, keys);
  terminal.PushAfterPolls(3, platform::InputEvent::Char('q'));
  int polls = 1;
  while (!token.Poll()) ++polls;
  EXPECT_GT(polls, 1) << "not before the key";
  EXPECT_EQ(token.reason(), CancelReason::kKey);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKeyCode(), 'q');
}

TEST(KeySourceWithoutConsoleTest, NothingToAskNothingToSleepOn) {
  platform::KeyWaitingSource keys;
  EXPECT_FALSE(keys.Raised());
  EXPECT_EQ(keys.pollFd(), -1);
}

int otherHandlerCalls = 0;
void OtherHandler(int) { ++otherHandlerCalls; }

TEST(SignalSourceTest, EachSignalRaisesItWakesASleepAndTheOldHandlerComesBack) {
  for (int number : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(number);
    struct sigaction other {}, before {};
    other.sa_handler = OtherHandler;
    sigaction(number, &other, &before);
    {
      platform::SignalSource signals;
      EXPECT_FALSE(signals.Raised());
      pollfd fd{signals.pollFd(), POLLIN, 0};
      EXPECT_EQ(poll(&fd, 1, 0), 0);
      raise(number);
      EXPECT_TRUE(signals.Raised());
      EXPECT_EQ(signals.signal(), number);
      EXPECT_EQ(poll(&fd, 1, 0), 1) << "a sleeping wait wakes";
      EXPECT_EQ(otherHandlerCalls, 0);
    }
    raise(number);
    EXPECT_EQ(otherHandlerCalls, 1);
    otherHandlerCalls = 0;
    sigaction(number, &before, nullptr);
  }
}

TEST(SignalSourceTest, OneAtATime) {
  platform::SignalSource first;
  EXPECT_THROW(platform::SignalSource second, std::logic_error);
}

TEST(LinkWaitTest, AWaitLongerThanTheLimitRaisesTheToken) {
  CancelToken token;
  token.SetWaitLimit(std::chrono::milliseconds(30));
  platform::LinkWait wait(nullptr, token);
  const auto start = std::chrono::steady_clock::now();
  while (!token.Poll()) wait.Step();
  EXPECT_EQ(token.reason(), CancelReason::kTimeout);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

struct Scoped : platform::CurrentScope<Scoped> {};

TEST(CurrentScopeTest, TheOneBeforeIsCurrentAgainAtTheEnd) {
  Scoped outer;
  {
    Scoped inner;
    EXPECT_EQ(&Scoped::Current(), &inner);
  }
  EXPECT_EQ(&Scoped::Current(), &outer);
}

TEST(CurrentScopeDeathTest, AScopeThatEndsBeforeANewerOneStopsTheProgram) {
  EXPECT_DEATH(
      {
        std::optional<Scoped> older;
        older.emplace();
        Scoped newer;
        older.reset();
      },
      "a scope ended before a newer one of its kind");
}

}  // namespace

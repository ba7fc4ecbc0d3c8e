// How long a cable's waits spin, and how long they sleep before the first
// look, as the answers of the last bits say.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "devices/wait.h"

namespace {

using std::chrono::microseconds;
using us = std::chrono::microseconds;

// One history of answers with the spin and lead it must lead to. The name in peer is printed when
// a row fails.
struct Case {
  const char* peer;
  std::vector<long> answersUs;  // oldest first
  long spinUs, leadUs;
};

// The expected spins fit 50 us plus three times the second-shortest of the eight answers, capped
// at 200: for the row within 20 us that is 50 + 3 * 16 = 98. One quick answer among late ones is
// therefore not enough to bring spinning back. The leads fit 85 percent of the shortest answer, so
// 500 among thousands gives 425, and they stop at 50000.
TEST(AnswerTimesTest, SpinAndLeadFollowTheLastEightAnswers) {
  const Case cases[] = {
      {"nothing known yet", {}, 200, 0},
      {"seven known: still as at first", {10, 10, 10, 10, 10, 10, 10}, 200, 0},
      {"answers at once", {0, 0, 0, 0, 0, 0, 0, 0}, 50, 0},
      {"answers within 20 us", {20, 15, 20, 18, 20, 20, 16, 20}, 98, 0},
      {"quick answers among ones seen after a sleep", {20, 300, 300, 20, 300, 300, 300, 300}, 110, 0},
      {"one quick answer among late ones", {20, 300, 300, 300, 300, 300, 300, 300}, 0, 0},
      {"one slow answer among quick ones", {20, 20, 20, 5000, 20, 20, 20, 20}, 110, 0},
      {"answers near the full spin", {150, 150, 150, 150, 150, 150, 150, 150}, 200, 0},
      {"late, but not enough to sleep through", {300, 300, 300, 300, 300, 300, 300, 300}, 0, 0},
      {"a millisecond late", {1000, 1100, 1000, 1050, 1000, 1200, 1000, 1000}, 0, 850},
      {"a quick answer among late ones shortens the lead", {1000, 1000, 500, 1000, 1000, 1000, 1000, 1000}, 0, 425},
      {"a silent peer is still looked at", {900000, 900000, 900000, 900000, 900000, 900000, 900000, 900000}, 0, 50000},
      {"only the last eight count", {1000, 1000, 1000, 1000, 0, 0, 0, 0, 0, 0, 0, 0}, 50, 0},
  };
  for (const Case& c : cases) {
    // A fresh history for each row, since an answer left from the row before would shift the last
    // eight.
    platform::AnswerTimes times;
    for (long answer : c.answersUs) times.Record(us(answer));
    EXPECT_EQ(std::chrono::duration_cast<us>(times.spin()).count(), c.spinUs) << c.peer;
    EXPECT_EQ(std::chrono::duration_cast<us>(times.lead()).count(), c.leadUs) << c.peer;
  }
}

}  // namespace

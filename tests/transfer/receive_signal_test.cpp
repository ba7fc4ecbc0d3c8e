// A fatal signal in the middle of a grouped receive (the terminal closed, a
// kill) leaves the directory as it was: the older grouped file whole and no
// hidden half-written file beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/terminal_guard.h"
#include "support/raw_packets.h"
#include "sim_transfer_fixture.h"
#include "screens/receives.h"

namespace {

using testing_support::Counting;
using testing_support::FilesHere;
using testing_support::RawVariable;
using testing_support::ReadBytes;
using testing_support::Say;
using testing_support::WriteBytes;

class ReceiveSignalTest : public testing_support::SimTransferTest {
 protected:
  // Runs a grouped receive into gg.92_ in a child: one variable comes, then
  // the calculator says nothing more and `signal` arrives while the PC waits
  // for its next packet. The child's wait status.
  int GroupedReceiveEndedBy(int signal) {
    pid_t pid = ::fork();
    if (pid == 0) {
      platform::GuardFatalSignals();  // as the program's terminal does
      Say(calc, RawVariable("main\\prog1", 0x12, Counting(5000)));
      calc.SetIdleHandler([signal] { ::raise(signal); }, 200);
      terminal.PushText("gg\r");
      screens::ReceiveToGroupedFile(link);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
};

TEST_P(ReceiveSignalTest, TermAndHangUpLeaveTheOlderFileAndNoHiddenOne) {
  const std::vector<uint8_t> old(3000, 'o');
  WriteBytes("gg.92_", old);
  for (int signal : {SIGTERM, SIGHUP}) {
    const int status = GroupedReceiveEndedBy(signal);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"gg.92_"}) << signal;
    EXPECT_EQ(ReadBytes("gg.92_"), old) << signal;
  }
}

INSTANTIATE_TEST_SUITE_P(Cables, ReceiveSignalTest, testing_support::AllCables(),
                         testing_support::CableName);

}  // namespace

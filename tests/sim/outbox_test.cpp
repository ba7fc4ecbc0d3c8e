// The virtual calculator's user of voskara-sim: the outbox, and the cable
// that follows the port the program sets up.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tilink/link.h"
#include "tilink/packets.h"
#include "sim/outbox.h"
#include "sim/simulated_ports.h"
#include "sim/variable_file.h"
#include "support/console_fixture.h"
#include "support/key_link.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class OutboxTest : public ::testing::Test {
 protected:
  OutboxTest() { sim::SendOutboxWhenIdle(calc, dir.string(), [this] { return now; }); }
  // The PC polls an idle link for `time`, one poll every 10 ms.
  void Listen(milliseconds time) {
    for (milliseconds t{0}; t < time; t += milliseconds{10}) {
      calc.Poll(false);
      now += milliseconds{10};
    }
  }

  const testing_support::TempDirectory temp{testing_support::TempDirectory::Use::kAside};
  const fs::path dir = temp.path();
  std::chrono::steady_clock::time_point now{};
  sim::VirtualTi92 calc;
};

TEST_F(OutboxTest, SendsEveryVariableFileInNameOrderAfterHalfASecondOfQuiet) {
  sim::WriteVariableFile(dir.string(), {"main", "b", 0x00, {2}});
  sim::WriteVariableFile(dir.string(), {"work", "a", 0x12, {1}});
  sim::WriteVariableFile(dir.string(), {"main", "c", 0x0B, {3}});
  fs::create_directory(dir / "sub");
  std::ofstream(dir / "readme.txt") << "no variable";
  EXPECT_EQ(sim::ReadOutbox(dir.string()),
            (std::vector<sim::Variable>{{"main", "b", 0x00, {2}},
                                        {"main", "c", 0x0B, {3}},
                                        {"work", "a", 0x12, {1}}}));
  Listen(milliseconds{490});
  EXPECT_FALSE(calc.sending());
  Listen(milliseconds{20});
  EXPECT_TRUE(calc.sending());
}

TEST_F(OutboxTest, PausesBetweenPollsDoNotCount) {
  // The program in a menu or the selector polls nothing: that time is no
  // part of a receive's wait.
  sim::WriteVariableFile(dir.string(), {"main", "a", 0x00, {1}});
  Listen(milliseconds{300});
  now += milliseconds{5000};
  Listen(milliseconds{100});
  EXPECT_FALSE(calc.sending());
  Listen(milliseconds{30});
  EXPECT_TRUE(calc.sending());
}

TEST_F(OutboxTest, EachSpellAfterThePcTouchesItsPortReadsTheOutboxAgain) {
  Listen(milliseconds{600});
  EXPECT_FALSE(calc.sending());
  sim::WriteVariableFile(dir.string(), {"main", "late", 0x00, {1}});
  Listen(milliseconds{600});
  EXPECT_FALSE(calc.sending()) << "one look at the outbox per spell";
  calc.PcWrotePort();  // the next receive resets the cable
  Listen(milliseconds{490});
  EXPECT_FALSE(calc.sending());
  Listen(milliseconds{20});
  EXPECT_TRUE(calc.sending());
}

TEST_F(OutboxTest, TheOutboxWaitsWhileItMayNotBeOffered) {
  bool mayOffer = false;
  sim::SendOutboxWhenIdle(calc, dir.string(), [this] { return now; }, [&] { return mayOffer; });
  sim::WriteVariableFile(dir.string(), {"main", "a", 0x00, {1}});
  Listen(milliseconds{2000});
  EXPECT_FALSE(calc.sending());
  mayOffer = true;
  Listen(milliseconds{20});
  EXPECT_TRUE(calc.sending()) << "the same quiet spell, once it may";
}

TEST_F(OutboxTest, AnEmptyOutboxSendsNothing) {
  Listen(milliseconds{2000});
  EXPECT_FALSE(calc.sending());
  EXPECT_FALSE(calc.HasByteForPc());
}

// voskara-sim lets the program's reset choose the cable.
class FollowPcTest : public testing_support::ConsoleTest,
                     public ::testing::WithParamInterface<int> {};

TEST_P(FollowPcTest, TheCalculatorAnswersOnWhicheverPortThePcSetsUp) {
  platform::PortRoutes routes;
  testing_support::KeyLink link;
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports(calc);
  ports.SetFollowPc(true);
  ports.RouteAll();
  link.port.number = static_cast<uint8_t>(GetParam());
  link.Reset();
  tilink::SendPacketHeader(link, 0x09, 0x68, 0);
  const auto [id, command, length] = tilink::ReadPacketHeader(link, {0, 0, 9});
  EXPECT_FALSE(link.stopped());
  EXPECT_EQ(command, 0x56);
  EXPECT_EQ(length, 0);
}

INSTANTIATE_TEST_SUITE_P(Ports, FollowPcTest, ::testing::Range(1, 10));

}  // namespace

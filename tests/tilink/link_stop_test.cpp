// A link with no console at all, as a command line runs it: what stops a
// wait for a silent calculator on each cable is a signal or the time limit.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/cancel_token.h"
#include "console/console.h"
#include "devices/ports.h"
#include "sim/simulated_ports.h"
#include "sim/virtual_ti92.h"
#include "support/sim_cable.h"
#include "tilink/link.h"
#include "tilink/packets.h"

namespace {

using platform::CancelReason;

class LinkStopTest : public ::testing::TestWithParam<int> {
 protected:
  LinkStopTest() : ports(calc) {
    testing_support::PlugPort(ports, GetParam());
    ports.RouteAll();
    link.port.number = static_cast<uint8_t>(GetParam());
    link.Reset();
  }

  platform::PortRoutes routes;
  sim::VirtualTi92 calc;  // says nothing unless asked
  sim::SimulatedPorts ports;
  tilink::Link link;
};

TEST_P(LinkStopTest, ASignalEndsAWaitForASilentCalculator) {
  ASSERT_FALSE(platform::HasConsole());
  platform::SignalSource signals;
  platform::CancelSourceScope scope(link.cancel(), signals);
  std::thread user([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    kill(getpid(), SIGTERM);
  });
  tilink::ReadPacketHeader(link);
  user.join();
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(link.cancel().reason(), CancelReason::kSignal);
  EXPECT_EQ(signals.signal(), SIGTERM);
}

TEST_P(LinkStopTest, TheWaitLimitEndsAWaitAndTheNextTransferStartsAfresh) {
  link.SetTimeout(std::chrono::milliseconds(20));
  tilink::SendPacketHeader(link, link.ids().toCalculator, tilink::kCmdRdy, 0);
  const tilink::PacketHeader answer = tilink::ReadPacketHeader(link);
  EXPECT_EQ(answer.command, tilink::kCmdAck) << "a calculator that answers is not stopped";
  EXPECT_FALSE(link.stopped());
  link.GetByte();  // nothing more comes
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(link.cancel().reason(), CancelReason::kTimeout);
  link.ClearStop();
  tilink::SendPacketHeader(link, link.ids().toCalculator, tilink::kCmdRdy, 0);
  EXPECT_EQ(tilink::ReadPacketHeader(link).command, tilink::kCmdAck);
  EXPECT_FALSE(link.stopped());
}

// The limit is how long one wait may last: time between waits, however
// long, counts against none of them.
TEST_P(LinkStopTest, TheWaitLimitCountsEachWaitNotTheWholeTransfer) {
  link.SetTimeout(std::chrono::milliseconds(30));
  for (int exchange = 0; exchange < 3; ++exchange) {
    tilink::SendPacketHeader(link, link.ids().toCalculator, tilink::kCmdRdy, 0);
    EXPECT_EQ(tilink::ReadPacketHeader(link).command, tilink::kCmdAck) << "exchange " << exchange;
    ASSERT_FALSE(link.stopped()) << "exchange " << exchange;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

TEST_P(LinkStopTest, TheCallerStopsTheNextWait) {
  link.cancel().Cancel();
  EXPECT_EQ(link.GetByte(), 0);
  EXPECT_TRUE(link.stopped());
  EXPECT_EQ(link.cancel().reason(), CancelReason::kCaller);
}

std::string CableName(const ::testing::TestParamInfo<int>& param) {
  return testing_support::CableNameOfPort(param.param);
}

INSTANTIATE_TEST_SUITE_P(Cables, LinkStopTest, ::testing::Values(1, 5, 6), CableName);

}  // namespace

// A PortRoutes holds a run's routes and device problems: a newer one starts
// empty and, when it ends, the one before it is current again as it was.
#include <gtest/gtest.h>

#include <vector>

#include "devices/device_problem.h"
#include "devices/ports.h"

namespace {

using platform::DeviceProblem;

struct Silent : platform::PortBackend {};

TEST(PortRoutesTest, ANewerOneStartsEmptyAndTheOlderComesBackUntouched) {
  platform::PortRoutes outer;
  Silent backend;
  platform::RouteSerialPort(0, &backend);
  std::vector<DeviceProblem> outerSaw, innerSaw;
  platform::SetDeviceProblemHandler([&](const DeviceProblem& p) { outerSaw.push_back(p); });
  const DeviceProblem first{"/dev/ttyS1", "has gone away", "plug it in"};
  const uint64_t firstNumber = platform::ReportDeviceProblem(first);
  {
    platform::PortRoutes inner;
    EXPECT_EQ(platform::RouteOf(0x3F8), nullptr);
    platform::DeliverDeviceProblem();  // nothing kept here, and no handler
    const DeviceProblem second{"/dev/parport0", "cannot be opened", "choose another port"};
    platform::SetDeviceProblemHandler([&](const DeviceProblem& p) { innerSaw.push_back(p); });
    platform::ReportDeviceProblem(second);
    platform::DeliverDeviceProblem();
    EXPECT_EQ(innerSaw, std::vector<DeviceProblem>{second});
  }
  EXPECT_EQ(platform::RouteOf(0x3F8), &backend);
  EXPECT_FALSE(platform::DeviceProblemShown(firstNumber));
  platform::DeliverDeviceProblem();
  EXPECT_EQ(outerSaw, std::vector<DeviceProblem>{first});
  EXPECT_TRUE(platform::DeviceProblemShown(firstNumber));
}

}  // namespace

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
    EXPECT_EQ(platform::RouteOf(platform::SerialPort(0)), nullptr);
    platform::DeliverDeviceProblem();  // nothing kept here, and no handler
    const DeviceProblem second{"/dev/parport0", "cannot be opened", "choose another port"};
    platform::SetDeviceProblemHandler([&](const DeviceProblem& p) { innerSaw.push_back(p); });
    platform::ReportDeviceProblem(second);
    platform::DeliverDeviceProblem();
    EXPECT_EQ(innerSaw, std::vector<DeviceProblem>{second});
  }
  EXPECT_EQ(platform::RouteOf(platform::SerialPort(0)), &backend);
  EXPECT_FALSE(platform::DeviceProblemShown(firstNumber));
  platform::DeliverDeviceProblem();
  EXPECT_EQ(outerSaw, std::vector<DeviceProblem>{first});
  EXPECT_TRUE(platform::DeviceProblemShown(firstNumber));
}

// Each port of the machine has a route of its own; what names no such port
// (the USB cable's, a unit past COM4) has none, and routing it changes nothing.
TEST(PortRoutesTest, EachPortHasItsOwnRouteAndNoPortHasNone) {
  platform::PortRoutes routes;
  Silent com2, parallel, stray;
  platform::RouteSerialPort(1, &com2);
  platform::RoutePort(platform::kParallelPort, &parallel);
  const platform::PortId nowhere[] = {{}, {platform::PortKind::kSerial, 4}, {platform::PortKind::kSerial, -1},
                                      {platform::PortKind::kParallel, 1}};
  for (const platform::PortId& port : nowhere) {
    platform::RoutePort(port, &stray);
    EXPECT_EQ(platform::RouteOf(port), nullptr) << int(port.kind) << " " << port.unit;
    EXPECT_EQ(platform::PortDeviceName(port), "none");
  }
  EXPECT_EQ(platform::RouteOf(platform::SerialPort(0)), nullptr);
  EXPECT_EQ(platform::RouteOf(platform::SerialPort(1)), &com2);
  EXPECT_EQ(platform::RouteOf(platform::kParallelPort), &parallel);
}

}  // namespace

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "tilink/link.h"
#include "devices/parallel_port.h"
#include "support/console_fixture.h"
#include "support/key_link.h"

namespace {

// A parallel port whose status register the test sets.
struct FakeParallel : platform::ParallelDevice {
  platform::SystemError WriteData(uint8_t value) override {
    data->push_back(value);
    return {};
  }
  platform::SystemError ReadStatus(uint8_t& bits) override {
    bits = *status;
    if (failure) return platform::SystemError{failure, "PPRSTATUS", "/dev/parport0"};
    return {};
  }
  std::vector<uint8_t>* data;
  uint8_t* status;
  int failure = 0;  // errno of a failing status read
};

class ParallelBackendTest : public testing_support::ConsoleTest {
 protected:
  ParallelBackendTest()
      : backend([this](platform::DeviceProblem&) {
          auto device = std::make_unique<FakeParallel>();
          device->data = &data;
          device->failure = failure;
          device->status = &status;
          return device;
        }) {
    platform::RoutePort(platform::kParallelPort, &backend);
    link.port = {5, "", false};
  }
  platform::PortRoutes routes;  // the test's own
  testing_support::KeyLink link;     // and so are its drivers

  std::vector<uint8_t> data;
  uint8_t status = 0xFF;
  int failure = 0;
  platform::ParallelPortBackend backend;
};

TEST_F(ParallelBackendTest, DrivesDataBitsAndReadsStatusBits4And5) {
  link.Reset();
  link.SetLines(1);
  EXPECT_EQ(data, (std::vector<uint8_t>{0x03, 0x01}));
  struct Case {
    uint8_t status;
    uint8_t lines;
  };
  // Bits 0 and 1 have no pins on a real port: they do not count.
  for (Case c : {Case{0x30, 3}, {0x10, 1}, {0x20, 2}, {0xCF, 0}, {0x03, 0}}) {
    status = c.status;
    EXPECT_EQ(link.ReadLines(), c.lines) << int(c.status);
  }
}

// A status read that fails is said, and never taken for the lines it left
// in the register (both pulled low here); the port then reads as released.
TEST_F(ParallelBackendTest, AFailingStatusReadIsSaidNotReadAsLines) {
  std::vector<platform::DeviceProblem> said;
  platform::SetDeviceProblemHandler([&said](const platform::DeviceProblem& p) { said.push_back(p); });
  failure = ENODEV;
  status = 0x00;
  link.Reset();
  EXPECT_EQ(link.ReadLines(), 3);
  EXPECT_EQ(link.ReadLines(), 3);
  platform::DeliverDeviceProblem();
  EXPECT_EQ(said, (std::vector<platform::DeviceProblem>{
                      {"/dev/parport0", "has gone away (No such device)",
                       "plug the cable back in; any key stops"}}));
}

}  // namespace

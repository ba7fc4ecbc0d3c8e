// A tty for tests and benchmarks to build on: every call succeeds and moves
// nothing (writes are taken whole); override what the case is about.
#pragma once

#include "devices/serial_port.h"

namespace testing_support {

class QuietTty : public platform::TtyDevice {
 public:
  platform::SystemError SetModemLines(bool, bool) override { return {}; }
  platform::SystemError ModemStatus(int& bits) override {
    bits = 0;
    return {};
  }
  platform::SystemError SetLineSettings(int, int, char, int) override { return {}; }
  platform::SystemError Read(uint8_t*, size_t, size_t& moved) override {
    moved = 0;
    return {};
  }
  platform::SystemError Write(const uint8_t*, size_t size, size_t& moved) override {
    moved = size;
    return {};
  }
};

}  // namespace testing_support

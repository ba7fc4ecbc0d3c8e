// A cable kind added by a test: one row of the cable table and one driver,
// and the link layer, its trace and its names know it like any other.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "tilink/cable.h"
#include "tilink/link.h"
#include "tilink/link_session.h"
#include "tilink/packets.h"
#include "tilink/port_label.h"

namespace {

// Whatever is put comes back when read; with nothing to read, it stops as
// a key would.
class LoopbackCable : public tilink::CableDriver {
 public:
  void Reset(const tilink::CablePort&) override { looped_.clear(); }
  bool GetByte(uint8_t& byte) override {
    byte = 0;
    if (looped_.empty()) {
      tilink::AbortRequested = true;
      return false;
    }
    byte = looped_.front();
    looped_.pop_front();
    return true;
  }
  bool PutByte(uint8_t byte) override {
    looped_.push_back(byte);
    return true;
  }
  bool carriesBytes() const override { return true; }

 private:
  std::deque<uint8_t> looped_;
};

constexpr uint8_t kLoopbackPort = 11;

class LoopbackCableTest : public testing_support::ConsoleTest {
 protected:
  LoopbackCableTest() {
    tilink::LinkConfig = {};
    tilink::LinkConfig.portNumber = kLoopbackPort;
    tilink::AbortRequested = false;
    link.trace().SetSink([this](const std::string& line) { traced.push_back(line); });
  }
  ~LoopbackCableTest() override { tilink::LinkConfig = {}; }

  tilink::ExtraCables cables{{{kLoopbackPort, kLoopbackPort, tilink::CableKind::kOther, "LOOP", nullptr,
                               "loopback", 'l', true, tilink::SimulatedAt::kNothing,
                               tilink::Make<LoopbackCable>}}};
  tilink::LinkSession link;
  std::vector<std::string> traced;
};

TEST_F(LoopbackCableTest, OneRowAndOneDriverMakeACableTheLinkUses) {
  EXPECT_EQ(tilink::PortOfSwitch('l'), kLoopbackPort);
  EXPECT_EQ(tilink::PortName(kLoopbackPort), 'L');
  EXPECT_EQ(tilink::PortLabel(kLoopbackPort), "LOOP (loopback)");
  tilink::LinkReset();
  EXPECT_TRUE(tilink::LinkConfig.graphLink) << "the driver says it carries bytes";
  EXPECT_EQ(tilink::LinkConfig.portBase, 0) << "no registers";
  tilink::SendPacketHeader(0x09, 0x68, 0);
  const tilink::PacketHeader back = tilink::ReadPacketHeader();
  EXPECT_FALSE(tilink::AbortRequested);
  EXPECT_EQ(back.machineId, 0x09);
  EXPECT_EQ(back.command, 0x68);
  EXPECT_EQ(traced, (std::vector<std::string>{"PC->TI RDY", "TI->PC RDY"}));
  tilink::LinkGetByte();
  EXPECT_TRUE(tilink::AbortRequested) << "nothing more came back";
}

TEST_F(LoopbackCableTest, GoneWithTheRowsThatAddedIt) {
  {
    tilink::ExtraCables none;
    EXPECT_EQ(tilink::CableOfPort(kLoopbackPort).kind, tilink::CableKind::kNone);
    EXPECT_EQ(tilink::PortOfSwitch('l'), 0);
  }
  EXPECT_EQ(tilink::CableOfPort(kLoopbackPort).kind, tilink::CableKind::kOther);
}

}  // namespace

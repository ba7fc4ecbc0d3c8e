// A cable kind added by a test: one row of the cable table and one driver,
// and the link layer, its trace and its names know it like any other.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "support/key_link.h"
#include "tilink/cable.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "tilink/port_label.h"

namespace {

// Whatever is put comes back when read; with nothing to read, it stops as
// a key would.
class LoopbackCable : public tilink::CableDriver {
 public:
  using CableDriver::CableDriver;
  // Bytes left from an earlier exchange must not come back as an answer after a reset.
  void Reset(const tilink::CablePort&) override { looped_.clear(); }
  bool GetByte(uint8_t& byte) override {
    byte = 0;
    // Raising the token is what makes the link report itself stopped; false tells the caller that
    // the 0 in byte is not data.
    if (looped_.empty()) {
      cancel_.Raise(platform::CancelReason::kKey);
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
  // Reset on the link passes this answer on as port.graphLink.
  bool carriesBytes() const override { return true; }

 private:
  std::deque<uint8_t> looped_;
};

// The number after the USB cable's 10, which means no cable until a row is added for it.
constexpr uint8_t kLoopbackPort = 11;

class LoopbackCableTest : public testing_support::ConsoleTest {
 protected:
  LoopbackCableTest() {
    link.port.number = kLoopbackPort;
    link.trace().SetSink([this](const std::string& line) { traced.push_back(line); });
  }

  // Declared before link, so the row is in place before the link is built and until after it is
  // gone.
  tilink::ExtraCables cables{{{kLoopbackPort, kLoopbackPort, tilink::CableKind::kOther, "LOOP", nullptr,
                               platform::PortKind::kNone, "loopback", 'l', true, tilink::SimulatedAt::kNothing,
                               tilink::Make<LoopbackCable>}}};
  testing_support::KeyLink link;
  std::vector<std::string> traced;
};

TEST_F(LoopbackCableTest, OneRowAndOneDriverMakeACableTheLinkUses) {
  EXPECT_EQ(tilink::PortOfSwitch('l'), kLoopbackPort);
  EXPECT_EQ(tilink::PortName(kLoopbackPort), 'L');
  EXPECT_EQ(tilink::PortLabel(kLoopbackPort), "LOOP (loopback)");
  link.Reset();
  EXPECT_TRUE(link.port.graphLink) << "the driver says it carries bytes";
  EXPECT_EQ(tilink::CableOfPort(kLoopbackPort).base, 0) << "no registers";
  EXPECT_EQ(tilink::CableOfPort(kLoopbackPort).device.kind, platform::PortKind::kNone) << "no port of the machine";
  // The four header bytes wait in the queue and are read back in the same order, so the one header
  // is traced once in each direction. That empties the queue, and the GetByte further down finds
  // nothing.
  tilink::SendPacketHeader(link, 0x09, 0x68, 0);
  const tilink::PacketHeader back = tilink::ReadPacketHeader(link);
  EXPECT_FALSE(link.stopped());
  EXPECT_EQ(back.machineId, 0x09);
  EXPECT_EQ(back.command, 0x68);
  EXPECT_EQ(traced, (std::vector<std::string>{"PC->TI RDY", "TI->PC RDY"}));
  link.GetByte();
  EXPECT_TRUE(link.stopped()) << "nothing more came back";
}

TEST_F(LoopbackCableTest, GoneWithTheRowsThatAddedIt) {
  {
    // An empty set of rows replaces the fixture's set while it lives, rather than adding to it.
    // When the block ends, the earlier rows count again, so such sets must be nested.
    tilink::ExtraCables none;
    EXPECT_EQ(tilink::CableOfPort(kLoopbackPort).kind, tilink::CableKind::kNone);
    EXPECT_EQ(tilink::PortOfSwitch('l'), 0);
  }
  EXPECT_EQ(tilink::CableOfPort(kLoopbackPort).kind, tilink::CableKind::kOther);
}

}  // namespace

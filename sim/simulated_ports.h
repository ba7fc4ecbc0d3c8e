// The PC's ports with a virtual TI-92 on the cable: the registers of a
// simulated UART (Graph Link cable, or two-wire cable on the modem lines)
// and of the parallel port. The calculator moves only when the PC touches
// a register, so everything runs in step with the program under test.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/ports.h"
#include "sim/two_wire_end.h"
#include "sim/virtual_ti92.h"

namespace sim {

enum class Cable { kTwoWireSerial, kParallel, kGraphLink };

class SimulatedPorts : public platform::PortBackend {
 public:
  explicit SimulatedPorts(VirtualTi92& calc) : calc_(calc), twoWire_(calc) {}
  ~SimulatedPorts() override;

  // The cable in use, and the COM port (0-3) it hangs on when serial.
  void Plug(Cable cable, int com = 0);
  // Let the PC's port set-up choose the cable: a serial reset picks the
  // two-wire or the Graph Link cable on that COM port (by its line
  // control), a write to the parallel data register the parallel cable.
  void SetFollowPc(bool follow) { followPc_ = follow; }
  // Routes the four COM ports and the parallel port here.
  void RouteAll();

  Cable cable() const { return cable_; }
  int com() const { return com_; }
  // The UART's line settings as the PC last programmed them.
  uint8_t lineControl() const { return lcr_; }
  uint16_t divisor() const { return divisor_; }
  // What the PC drives on the two wires (1 = released).
  uint8_t pcLines() const { return twoWire_.pcOutputs(); }
  TwoWireEnd& twoWire() { return twoWire_; }

  uint8_t In(uint16_t address) override;
  void Out(uint16_t address, uint8_t value) override;
  bool Advance() override;
  std::string DeviceName() override { return "virtual TI-92"; }
  platform::ByteDevice* bytes(uint16_t base) override;
  platform::LineDevice* lines(uint16_t base) override;

 private:
  // The two-wire cable's lines on a COM port (`com` 0-3) or, with `com`
  // -1, on the parallel port.
  class TwoLines final : public platform::LineDevice {
   public:
    TwoLines(SimulatedPorts& ports, int com) : ports_(ports), com_(com) {}
    void SetLines(uint8_t state) override;
    uint8_t ReadLines() override;
    bool Advance() override { return ports_.Advance(); }

   private:
    Cable cable() const { return com_ < 0 ? Cable::kParallel : Cable::kTwoWireSerial; }
    bool Plugged() const { return ports_.cable_ == cable() && (com_ < 0 || ports_.com_ == com_); }
    SimulatedPorts& ports_;
    int com_;
  };

  // A COM port's byte device: the Graph Link's side of the UART.
  class ComBytes final : public platform::ByteDevice {
   public:
    ComBytes(SimulatedPorts& ports, int com) : ports_(ports), com_(com) {}
    void SetLineSettings(int baud, int dataBits, char parity, int stopBits) override;
    void SetLines(uint8_t state) override;
    size_t Read(uint8_t* buffer, size_t size) override;
    size_t Write(const uint8_t* bytes, size_t count) override;
    bool Advance() override { return ports_.Advance(); }

   private:
    bool Plugged() const { return ports_.com_ == com_ && ports_.cable_ == Cable::kGraphLink; }
    SimulatedPorts& ports_;
    int com_;
  };

  // The COM port (0-3) of a serial register and its offset, or -1.
  static int ComOf(uint16_t address);
  uint8_t UartIn(uint16_t offset);
  void UartOut(uint16_t offset, uint8_t value);
  void FollowSerialReset(int com, uint8_t lineControl);
  uint8_t LineStatus();
  bool DelayPassed();

  VirtualTi92& calc_;
  TwoWireEnd twoWire_;
  Cable cable_ = Cable::kTwoWireSerial;
  int com_ = 0;
  bool followPc_ = false;
  uint8_t lcr_ = 0;
  uint16_t divisor_ = 0;
  std::array<uint8_t, 8> registers_{};
  std::deque<uint8_t> received_;  // the UART's receive side: bytes for the PC
  int waited_ = 0;
  ComBytes comBytes_[4] = {{*this, 0}, {*this, 1}, {*this, 2}, {*this, 3}};
  TwoLines comLines_[4] = {{*this, 0}, {*this, 1}, {*this, 2}, {*this, 3}};
  TwoLines parallelLines_{*this, -1};
};

}  // namespace sim

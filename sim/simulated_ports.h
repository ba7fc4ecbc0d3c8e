// The PC's ports with a virtual TI-92 on the cable: the line devices of the
// COM ports and the parallel port (the two-wire cable) and the COM ports'
// byte devices (the Graph Link). The calculator moves only when the PC uses
// a device, so everything runs in step with the program under test.
#pragma once

#include <cstdint>
#include <deque>

#include "devices/ports.h"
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
  // Let the PC's port set-up choose the cable: the lines set on a COM port
  // pick the two-wire cable there, its line settings (8 data bits) the
  // Graph Link, the lines of the parallel port the parallel cable.
  void SetFollowPc(bool follow) { followPc_ = follow; }
  // Routes the four COM ports and the parallel port here.
  void RouteAll();

  Cable cable() const { return cable_; }
  int com() const { return com_; }
  // What the PC drives on the two wires (1 = released).
  uint8_t pcLines() const { return twoWire_.pcOutputs(); }
  TwoWireEnd& twoWire() { return twoWire_; }

  bool Advance() override;
  // "virtual TI-89": the model the calculator is, as the port's label names it.
  std::string DeviceName() override;
  platform::ByteDevice* bytes(platform::PortId port) override;
  platform::LineDevice* lines(platform::PortId port) override;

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

  // The COM port (0-3) of a serial register, or -1.
  static int ComOf(platform::PortId port);
  // The calculator moves; what it sends arrives once its answer delay has
  // passed (counted in looks).
  void TakeArrivals();
  bool DelayPassed();

  VirtualTi92& calc_;
  TwoWireEnd twoWire_;
  Cable cable_ = Cable::kTwoWireSerial;
  int com_ = 0;
  bool followPc_ = false;
  std::deque<uint8_t> received_;  // the Graph Link's bytes for the PC
  int waited_ = 0;
  ComBytes comBytes_[4] = {{*this, 0}, {*this, 1}, {*this, 2}, {*this, 3}};
  TwoLines comLines_[4] = {{*this, 0}, {*this, 1}, {*this, 2}, {*this, 3}};
  TwoLines parallelLines_{*this, -1};
};

}  // namespace sim

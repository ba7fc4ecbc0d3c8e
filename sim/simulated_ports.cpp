#include "sim/simulated_ports.h"

namespace sim {

using namespace platform;

std::string SimulatedPorts::DeviceName() { return std::string("virtual ") + ti92::FactsOf(calc_.model()).name; }

SimulatedPorts::~SimulatedPorts() {
  for (int com = 0; com < kSerialPortCount; ++com) {
    if (RouteOf(SerialPort(com)) == this) RouteSerialPort(com, nullptr);
  }
  if (RouteOf(kParallelPort) == this) RoutePort(kParallelPort, nullptr);
}

void SimulatedPorts::Plug(Cable cable, int com) {
  if (cable != cable_ || com != com_) twoWire_.Reset();
  cable_ = cable;
  com_ = com;
}

void SimulatedPorts::RouteAll() {
  for (int com = 0; com < kSerialPortCount; ++com) RouteSerialPort(com, this);
  RoutePort(kParallelPort, this);
}

int SimulatedPorts::ComOf(PortId port) {
  return port.kind == PortKind::kSerial && port.unit >= 0 && port.unit < kSerialPortCount ? port.unit : -1;
}

bool SimulatedPorts::DelayPassed() {
  if (calc_.answerDelay() == 0) return true;
  if (++waited_ < calc_.answerDelay()) return false;
  waited_ = 0;
  return true;
}

void SimulatedPorts::TakeArrivals() {
  calc_.Poll(false);
  if (calc_.HasByteForPc() && DelayPassed()) {
    while (calc_.HasByteForPc()) received_.push_back(calc_.TakeByteForPc());
  }
}

bool SimulatedPorts::Advance() { return calc_.active() || twoWire_.midByte(); }

platform::ByteDevice* SimulatedPorts::bytes(PortId port) {
  const int com = ComOf(port);
  return com < 0 ? nullptr : &comBytes_[com];
}

platform::LineDevice* SimulatedPorts::lines(PortId port) {
  if (port == kParallelPort) return &parallelLines_;
  const int com = ComOf(port);
  return com < 0 ? nullptr : &comLines_[com];
}

// The two-wire driver sets the lines of the port it chose: a PC the cable
// follows has chosen that one.
void SimulatedPorts::TwoLines::SetLines(uint8_t state) {
  ports_.calc_.PcWrotePort();
  if (ports_.followPc_) ports_.Plug(cable(), com_ < 0 ? 0 : com_);
  if (Plugged()) ports_.twoWire_.SetPcOutputs(state & 3);
}

// Each read is a poll of the calculator, which moves on the wires, or, on
// the Graph Link's COM port, on its own.
uint8_t SimulatedPorts::TwoLines::ReadLines() {
  if (Plugged()) return ports_.twoWire_.PcInputs() & 3;
  if (com_ >= 0 && ports_.com_ == com_ && ports_.cable_ == Cable::kGraphLink) ports_.calc_.Poll(false);
  return 3;
}

// 8 data bits are the Graph Link's 9600 8N1: a PC the cable follows has
// chosen it.
void SimulatedPorts::ComBytes::SetLineSettings(int, int dataBits, char, int) {
  ports_.calc_.PcWrotePort();
  if (ports_.followPc_) ports_.Plug(dataBits == 8 ? Cable::kGraphLink : Cable::kTwoWireSerial, com_);
}

// The lines only power the Graph Link.
void SimulatedPorts::ComBytes::SetLines(uint8_t) { ports_.calc_.PcWrotePort(); }

size_t SimulatedPorts::ComBytes::Read(uint8_t* buffer, size_t size) {
  if (!Plugged()) return 0;
  ports_.TakeArrivals();
  size_t got = 0;
  for (; got < size && !ports_.received_.empty(); ++got) {
    buffer[got] = ports_.received_.front();
    ports_.received_.pop_front();
  }
  return got;
}

size_t SimulatedPorts::ComBytes::Write(const uint8_t* bytes, size_t count) {
  ports_.calc_.PcWrotePort();
  if (Plugged()) {
    for (size_t i = 0; i < count; ++i) ports_.calc_.ByteFromPc(bytes[i]);
  }
  return count;
}

}  // namespace sim

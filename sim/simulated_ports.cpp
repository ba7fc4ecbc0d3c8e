#include "sim/simulated_ports.h"

#include <cstring>

namespace sim {

using namespace platform;

SimulatedPorts::~SimulatedPorts() {
  for (int com = 0; com < 4; ++com) {
    if (RouteOf(kSerialBases[com]) == this) RouteSerialPort(com, nullptr);
  }
  if (RouteOf(kParallelData) == this) RoutePorts(kParallelData, 2, nullptr);
}

void SimulatedPorts::Plug(Cable cable, int com) {
  if (cable != cable_ || com != com_) twoWire_.Reset();
  cable_ = cable;
  com_ = com;
}

void SimulatedPorts::RouteAll() {
  for (int com = 0; com < 4; ++com) RouteSerialPort(com, this);
  RoutePorts(kParallelData, 2, this);
}

int SimulatedPorts::ComOf(uint16_t address) {
  for (int com = 0; com < 4; ++com) {
    if (address >= kSerialBases[com] && address < kSerialBases[com] + kSerialRegisterCount) {
      return com;
    }
  }
  return -1;
}

uint8_t SimulatedPorts::In(uint16_t address) {
  if (address == kParallelStatus && cable_ == Cable::kParallel) {
    return static_cast<uint8_t>(twoWire_.PcInputs() << kParallelInputShift | 0x07);
  }
  const int com = ComOf(address);
  if (com < 0 || com != com_ || cable_ == Cable::kParallel) return SilentPortValue(address);
  return UartIn(static_cast<uint16_t>(address - kSerialBases[com]));
}

void SimulatedPorts::Out(uint16_t address, uint8_t value) {
  calc_.PcWrotePort();
  if (address == kParallelData) {
    if (followPc_) Plug(Cable::kParallel);
    if (cable_ == Cable::kParallel) twoWire_.SetPcOutputs(value & 3);
    return;
  }
  const int com = ComOf(address);
  if (com < 0) return;
  const uint16_t offset = static_cast<uint16_t>(address - kSerialBases[com]);
  if (followPc_ && offset == kUartLineControl) FollowSerialReset(com, value);
  if (com == com_ && cable_ != Cable::kParallel) UartOut(offset, value);
}

void SimulatedPorts::FollowSerialReset(int com, uint8_t lineControl) {
  // 8 data bits: the Graph Link's 9600 8N1; anything else, the two-wire
  // reset that leaves the UART's data side unused.
  Plug((lineControl & 3) == 3 ? Cable::kGraphLink : Cable::kTwoWireSerial, com);
}

uint8_t SimulatedPorts::UartIn(uint16_t offset) {
  const bool latch = lcr_ & kLcrDivisorLatch;
  switch (offset) {
    case kUartData:
      if (latch) return static_cast<uint8_t>(divisor_);
      if (received_.empty()) return 0;
      {
        const uint8_t byte = received_.front();
        received_.pop_front();
        return byte;
      }
    case kUartInterruptEnable:
      return latch ? static_cast<uint8_t>(divisor_ >> 8) : registers_[offset];
    case kUartFifoControl:
      return 0xC1;  // FIFOs on, no interrupt pending
    case kUartLineStatus:
      return LineStatus();
    case kUartModemStatus:
      if (cable_ == Cable::kTwoWireSerial) {
        return static_cast<uint8_t>(twoWire_.PcInputs() << 4);
      }
      calc_.Poll(false);
      return kMsrCts | kMsrDsr;
    default:
      return registers_[offset];
  }
}

void SimulatedPorts::UartOut(uint16_t offset, uint8_t value) {
  const bool latch = lcr_ & kLcrDivisorLatch;
  if (offset == kUartData && latch) {
    divisor_ = static_cast<uint16_t>((divisor_ & 0xFF00) | value);
  } else if (offset == kUartInterruptEnable && latch) {
    divisor_ = static_cast<uint16_t>((divisor_ & 0x00FF) | value << 8);
  } else if (offset == kUartLineControl) {
    lcr_ = value;
  } else if (offset == kUartData) {
    if (cable_ == Cable::kGraphLink) calc_.ByteFromPc(value);
  } else if (offset == kUartModemControl && cable_ == Cable::kTwoWireSerial) {
    twoWire_.SetPcOutputs(value & 3);
  }
  if (offset != kUartData) registers_[offset] = value;
}

bool SimulatedPorts::DelayPassed() {
  if (calc_.answerDelay() == 0) return true;
  if (++waited_ < calc_.answerDelay()) return false;
  waited_ = 0;
  return true;
}

// The Graph Link hands on what the calculator sends; the transmitter is
// always ready.
uint8_t SimulatedPorts::LineStatus() {
  if (cable_ != Cable::kGraphLink) return kLsrHoldingEmpty | kLsrTransmitterEmpty;
  calc_.Poll(false);
  if (calc_.HasByteForPc() && DelayPassed()) {
    while (calc_.HasByteForPc()) received_.push_back(calc_.TakeByteForPc());
  }
  const uint8_t ready = received_.empty() ? 0 : kLsrDataReady;
  return static_cast<uint8_t>(ready | kLsrHoldingEmpty | kLsrTransmitterEmpty);
}

bool SimulatedPorts::Advance() { return calc_.active() || twoWire_.midByte(); }

platform::ByteDevice* SimulatedPorts::bytes(uint16_t base) {
  const int com = ComOf(base);
  return com < 0 ? nullptr : &comBytes_[com];
}

platform::LineDevice* SimulatedPorts::lines(uint16_t base) {
  if (base == kParallelData) return &parallelLines_;
  const int com = ComOf(base);
  return com < 0 ? nullptr : &comLines_[com];
}

// The two-wire driver sets the lines of the port it chose: a PC the cable
// follows has chosen that one.
void SimulatedPorts::TwoLines::SetLines(uint8_t state) {
  ports_.calc_.PcWrotePort();
  if (ports_.followPc_) ports_.Plug(cable(), com_ < 0 ? 0 : com_);
  if (!Plugged()) return;
  if (com_ >= 0) ports_.registers_[kUartModemControl] = state & 3;
  ports_.twoWire_.SetPcOutputs(state & 3);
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
void SimulatedPorts::ComBytes::SetLineSettings(int baud, int dataBits, char parity, int stopBits) {
  ports_.calc_.PcWrotePort();
  if (ports_.followPc_) ports_.Plug(dataBits == 8 ? Cable::kGraphLink : Cable::kTwoWireSerial, com_);
  if (ports_.com_ != com_ || ports_.cable_ == Cable::kParallel) return;
  static constexpr char kParities[] = "OEMS";
  const char* found = parity == 'N' ? nullptr : std::strchr(kParities, parity);
  const int parityBits = found ? 0x08 | static_cast<int>(found - kParities) << 4 : 0;
  ports_.lcr_ = static_cast<uint8_t>((dataBits - 5) | (stopBits == 2 ? 0x04 : 0) | parityBits);
  ports_.divisor_ = static_cast<uint16_t>(115200 / baud);
}

void SimulatedPorts::ComBytes::SetLines(uint8_t state) {
  ports_.calc_.PcWrotePort();
  if (ports_.com_ != com_ || ports_.cable_ == Cable::kParallel) return;
  ports_.registers_[kUartModemControl] = state & 3;
  if (ports_.cable_ == Cable::kTwoWireSerial) ports_.twoWire_.SetPcOutputs(state & 3);
}

size_t SimulatedPorts::ComBytes::Read(uint8_t* buffer, size_t size) {
  if (!Plugged()) return 0;
  ports_.LineStatus();  // the calculator moves, and what it sends arrives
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

#include "sim/two_wire_end.h"

namespace sim {

namespace {

// A byte left half-moved for this many polls is given up, as a calculator
// times out.
constexpr long kBitTimeoutPolls = 2000;

}  // namespace

void TwoWireEnd::SetPcOutputs(uint8_t state) {
  pcOut_ = state & 3;
  Settle(false);
}

uint8_t TwoWireEnd::PcInputs() {
  Settle(true);
  calc_.Poll(midByte());
  if (stalled_ > kBitTimeoutPolls) {
    Reset();
    calc_.LinkTimedOut();
  }
  const uint8_t inputs = static_cast<uint8_t>((wireB() ? 1 : 0) | (wireA() ? 2 : 0));
  if (inputs == 3) turnaround_ = false;
  return inputs;
}

void TwoWireEnd::Reset() {
  state_ = State::kIdle;
  pullA_ = pullB_ = false;
  txBits_ = rxBits_ = 0;
  turnaround_ = false;
  stalled_ = 0;
  waited_ = 0;
}

bool TwoWireEnd::Move(bool apply) {
  const bool a = wireA(), b = wireB();
  switch (state_) {
    case State::kIdle:
      if (a != b) {  // the PC pulls one wire: a bit comes in
        if (!apply) return true;
        rxBit_ = !a;
        (rxBit_ ? pullB_ : pullA_) = true;
        state_ = State::kReceiveAwaitRelease;
        return true;
      }
      if (!a || !b || turnaround_ || (txBits_ == 0 && !calc_.HasByteForPc())) return false;
      if (!apply) return true;
      if (txBits_ == 0) {
        txByte_ = calc_.TakeByteForPc();
        txBits_ = 8;
      }
      (txByte_ & 1 ? pullA_ : pullB_) = true;
      state_ = State::kSendAwaitAnswer;
      return true;
    case State::kSendAwaitAnswer:  // the PC pulls the other wire
      if (pullA_ ? b : a) return false;
      if (apply) {
        pullA_ = pullB_ = false;
        state_ = State::kSendAwaitRelease;
      }
      return true;
    case State::kSendAwaitRelease:  // and lets go of it
      if (!a || !b) return false;
      if (apply) {
        txByte_ >>= 1;
        --txBits_;
        state_ = State::kIdle;
      }
      return true;
    case State::kReceiveAwaitRelease:  // the PC lets go of its wire
      if (rxBit_ ? !a : !b) return false;
      if (!apply) return true;
      pullA_ = pullB_ = false;
      turnaround_ = true;
      rxByte_ = static_cast<uint8_t>(rxByte_ >> 1 | (rxBit_ ? 0x80 : 0));
      state_ = State::kIdle;
      if (++rxBits_ == 8) {
        rxBits_ = 0;
        calc_.ByteFromPc(rxByte_);
      }
      return true;
  }
  return false;
}

void TwoWireEnd::Settle(bool poll) {
  const int delay = calc_.answerDelay();
  bool moved = false;
  while (Move(false)) {
    if (delay > 0) {
      if (!poll || ++waited_ < delay) break;
      waited_ = 0;
    }
    Move(true);
    moved = true;
    if (delay > 0) break;
  }
  if (moved) {
    stalled_ = 0;
  } else if (poll && midByte()) {
    ++stalled_;
  }
}

}  // namespace sim

// What every fuzz target shares: a private working directory, emptied after
// each input and checked for files that escaped it, and a headless console
// with a virtual TI-92 on the cable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_file.h"
#include "console/console.h"
#include "console/headless_terminal.h"
#include "platform/program_exit.h"
#include "sim/simulated_ports.h"
#include "sim/virtual_ti92.h"
#include "support/key_link.h"
#include "transfer/byte_source.h"

namespace fuzzing {

// A fresh directory, made once per process inside a fresh parent that must
// hold nothing else, and made current for the length of each input (the
// fuzzer itself reads and writes relative to the directory it started in).
class Sandbox {
 public:
  static Sandbox& Enter();
  // Empties the working directory and goes back; aborts when the input left
  // a file outside it or changed the current directory.
  void EndInput();
  ~Sandbox();

 private:
  Sandbox();
  std::string parent_;
  std::string work_;
  std::string home_;
};

// The cable a byte of the input chooses: two-wire on COM1, parallel, or
// Graph Link on COM1.
int CableOf(uint8_t choice);

// A headless console and a calculator on the cable of `port`, with a link
// of its own that a waiting key stops (the routes stay the process's:
// RouteAll replaces them all). When the link has been idle for a
// while the user presses Esc, so that a calculator with nothing more to say
// ends the input as a key press would.
class Bench {
 public:
  explicit Bench(int port);
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  // Fresh drivers for each input, so an input's outcome never depends on
  // the one before.
  testing_support::KeyLink link;
  platform::HeadlessTerminal terminal;
  platform::Console console;
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports;
};

// Runs `body`; the program's own ends (a runtime error for a file that is
// too short, running out of scripted keys) are normal outcomes.
template <typename Body>
void Guarded(Body body) {
  try {
    body();
  } catch (const platform::RuntimeError&) {
  } catch (const transfer::ParseError&) {
  } catch (const platform::ProgramExit&) {
  } catch (const platform::HeadlessInputExhausted&) {
  }
}

void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace fuzzing

namespace fuzzing {

// Reads a fuzz input front to back; past its end every read gives zeros.
class InputReader {
 public:
  InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  uint16_t Word() {
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | Byte() << 8);
  }
  std::vector<uint8_t> Take(size_t count);
  std::vector<uint8_t> Rest() { return Take(size_ - position_); }
  bool AtEnd() const { return position_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

// The calculator's raw answers: records of a length byte and that many
// bytes, each sent when the PC has been waiting, until the input ends.
void QueueRawAnswers(sim::VirtualTi92& calc, InputReader& input);

// Writes `bytes` as the file `name`, opens it the way Send does and runs
// `send` on it with a calculator on the cable of `port`.
void SendFromFile(int port, const std::vector<uint8_t>& bytes, const std::string& name,
                  void (*send)(tilink::Link&, platform::ByteFile&));

}  // namespace fuzzing

// The cable layer as one table: each kind of cable is a driver with the same
// operations, and one mapping of port numbers picks the driver and its port.
//
// A cable is one row of the table (kCables in cable.cpp: its port numbers,
// label, register base, port letter, how the virtual calculator stands in
// for it, and the function that makes its driver) plus its driver. Nothing
// else in the program knows which port number means which cable; a test
// adds a cable of its own with ExtraCables.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cancel_token.h"
#include "platform/current_scope.h"
#include "devices/device_problem.h"
#include "devices/usb_cable.h"
#include "devices/wait.h"

namespace tilink {

// Line state: bit 0 and bit 1 are the two lines, 1 = released (high).
inline constexpr uint8_t kLinesReleased = 3;

// kOther: a cable the program itself does not name (a test's).
enum class CableKind { kNone, kTwoWireSerial, kTwoWireParallel, kGraphLink, kUsb, kOther };

// What the virtual calculator plugs into to stand in at the far end.
enum class SimulatedAt { kNothing, kModemLines, kParallelLines, kUart, kUsbStream };

class CableDriver;

// Where a byte-stream cable comes from (voskara-sim and the tests hand in
// their own); null: the real cable.
using StreamOpener = std::function<std::unique_ptr<platform::ByteStreamCable>(platform::DeviceProblem& problem)>;

// What the link gives each driver it makes.
struct CableNeeds {
  platform::CancelToken& cancel;  // asked at every wait; raised when an operation stops early
  StreamOpener streamOpener;
};

struct CableRow {
  uint8_t firstPort, lastPort;  // the port numbers of its units, in order
  CableKind kind;
  // How messages name a unit: "%d" stands for its number (COM1 = 1).
  const char* label;
  // Each unit's register block (nullptr: a cable without registers, whose
  // device `device` names), and the kind of port of the machine its units
  // go through, unit by unit (kNone: none, as for `bases` nullptr).
  const uint16_t* bases;
  platform::PortKind port;
  const char* device;
  // The character that names the port instead of its digit (0: none).
  char letter;
  bool bySwitch;  // named by the switch -c and Util's keys (not only the configuration)
  SimulatedAt simulated;
  std::unique_ptr<CableDriver> (*make)(const CableNeeds& needs);
};

template <typename Driver>
std::unique_ptr<CableDriver> Make(const CableNeeds& needs) {
  return std::make_unique<Driver>(needs.cancel);
}

// What a port number means.
struct CablePort {
  CableKind kind = CableKind::kNone;
  int unit = -1;       // which port of that kind: COM1 = 0 for the serial cables
  uint16_t base = 0;   // its register block (0: none)
  const CableRow* row = nullptr;  // nullptr: no cable
  platform::PortId device;  // the port of the machine it goes through, its route
};

// The one mapping of port numbers to cables.
CablePort CableOfPort(uint8_t portNumber);

// The port a user names with one character, as in the switch "-c" and the
// keys of Util's port box: the digits of the rows named by switch, and a
// row's letter ("u" for the USB cable). 0 when the character names none.
uint8_t PortOfSwitch(char name);
// The character that shows a port number: its row's letter in capitals
// ("U" for the USB cable), else its digit ("0" + the number, whatever that
// gives).
char PortName(uint8_t portNumber);

// Rows a test adds after the program's own, for as long as it lives (see
// CurrentScope).
class ExtraCables : public platform::CurrentScope<ExtraCables> {
 public:
  explicit ExtraCables(std::vector<CableRow> added = {}) : rows(std::move(added)) {}
  std::vector<CableRow> rows;
};

class CableDriver {
 public:
  explicit CableDriver(platform::CancelToken& cancel) : cancel_(cancel) {}
  virtual ~CableDriver() = default;

  // The port the link chose this driver for, before any operation.
  void Choose(const CablePort& port) { port_ = port; }
  // Programs the port for `port` (chosen already).
  virtual void Reset(const CablePort& port) = 0;
  // One byte each way; false when it did not cross (an abort). After a
  // false GetByte the byte has no meaning.
  [[nodiscard]] virtual bool GetByte(uint8_t& byte) = 0;
  [[nodiscard]] virtual bool PutByte(uint8_t byte) = 0;
  // Blocks stop at an abort and give how many bytes crossed. By default
  // byte by byte: a put stops once the token is raised after a byte, a get
  // stores nothing once it is raised.
  [[nodiscard]] virtual uint16_t PutBlock(uint16_t count, const uint8_t* bytes);
  [[nodiscard]] virtual uint16_t GetBlock(uint16_t count, uint8_t* buffer);

  // The two link lines, for the cables that have them.
  virtual void SetLines(uint8_t /*state*/) {}
  // The input lines; a request to stop (a waiting key) releases the lines
  // and raises the token (asked every 100 µs of reads at most, see StopCheck).
  uint8_t ReadLines();

  // What a wait on this cable sleeps on (null: the cancel token alone).
  virtual platform::WaitSource* waitSource() { return nullptr; }
  // The cable carries bytes rather than a handshake of lines, as the
  // configuration file's flag says.
  virtual bool carriesBytes() const { return false; }

 protected:
  virtual uint8_t InputLines() { return 3; }
  platform::LinkWait Wait() { return platform::LinkWait(waitSource(), cancel_); }

  platform::CancelToken& cancel_;
  CablePort port_;

 private:
  platform::StopCheck stops_;
};

// Makes the driver of a port's row (no row: the driver of no cable).
std::unique_ptr<CableDriver> MakeCable(const CablePort& port, const CableNeeds& needs);

}  // namespace tilink

// The cable layer as one table: each kind of cable is a driver with the same
// operations, and one mapping of port numbers picks the driver and its port.
//
// To add a cable kind: derive a CableDriver, give it a CableKind, and add a
// row to kCables in cable.cpp (its port numbers, whether bytes go out whole
// as on the Graph Link, and the function that makes the driver). Nothing
// else in the program knows which port number means which cable.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wait.h"

namespace tilink {

// Line state: bit 0 and bit 1 are the two lines, 1 = released (high).
inline constexpr uint8_t kLinesReleased = 3;

enum class CableKind { kNone, kTwoWireSerial, kTwoWireParallel, kGraphLink, kUsb };

// What a port number means.
struct CablePort {
  CableKind kind = CableKind::kNone;
  int unit = -1;           // which port of that kind: COM1 = 0 for the serial cables
  bool graphLink = false;  // the byte-stream flag LinkReset stores
};

// The one mapping of port numbers to cables.
CablePort CableOfPort(uint8_t portNumber);

// The port a user names with one character, as in the switch "-c" and the
// keys of Util's port box: the digits 1-4 and 6-9, and "u" for the USB
// cable. 0 when the character names none.
uint8_t PortOfSwitch(char name);
// The character that shows a port number: its digit ("0" + the number,
// whatever that gives), or "U" for the USB cable.
char PortName(uint8_t portNumber);

class CableDriver {
 public:
  virtual ~CableDriver() = default;

  // Programs the port for `port` (LinkConfig is already set for it).
  virtual void Reset(const CablePort& port) = 0;
  // One byte each way; false when it did not cross (an abort). After a
  // false GetByte the byte has no meaning.
  virtual bool GetByte(uint8_t& byte) = 0;
  virtual bool PutByte(uint8_t byte) = 0;
  // Blocks stop at an abort and give how many bytes crossed. By default
  // byte by byte: a put stops once the flag is raised after a byte, a get
  // stores nothing once it is raised.
  virtual uint16_t PutBlock(uint16_t count, const uint8_t* bytes);
  virtual uint16_t GetBlock(uint16_t count, uint8_t* buffer);

  // The two link lines, for the cables that have them.
  virtual void SetLines(uint8_t /*state*/) {}
  // The input lines; a waiting key releases the lines and raises the flag
  // (the keyboard is looked at every 100 µs of reads, see KeyCheck).
  uint8_t ReadLines();

  // What a wait on this cable sleeps on (null: the keyboard alone).
  virtual platform::WaitSource* waitSource() { return nullptr; }

 protected:
  virtual uint8_t InputLines() { return 3; }

 private:
  platform::KeyCheck keys_;
};

// Makes the driver of a kind, as the table says.
std::unique_ptr<CableDriver> MakeCable(CableKind kind);

}  // namespace tilink

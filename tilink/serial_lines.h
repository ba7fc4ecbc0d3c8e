// The serial port's register block as the serial cables use it: the modem
// lines carry the two-wire cable's lines and the Graph Link's DTR and RTS.
#pragma once

#include <cstdint>

#include "platform/ports.h"
#include "platform/wait.h"

namespace tilink {

// Register `offset` of the serial port at `base`.
uint16_t SerialRegister(uint16_t base, uint16_t offset);

// Output state to DTR (bit 0) and RTS (bit 1).
void SetModemLines(uint16_t base, uint8_t state);
// CTS (bit 0) and DSR (bit 1).
uint8_t ModemInputLines(uint16_t base);
// The backend behind the serial port at `base`.
platform::WaitSource* SerialWaitSource(uint16_t base);

}  // namespace tilink

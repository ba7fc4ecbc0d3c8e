// Cable drivers: single bytes over the two-wire cable (serial modem lines or
// parallel port) and the Graph Link UART, with abort by key press.
#pragma once

#include <cstdint>

namespace tilink {

struct LinkConfiguration {
  uint8_t portNumber = 0;  // 1-4 two-wire COM1-4, 5 parallel, 6-9 Graph Link COM1-4
  bool graphLink = false;
  uint16_t portBase = 0;
};

// The one link configuration of the run, and the shared abort flag.
extern LinkConfiguration LinkConfig;
extern bool AbortRequested;

void SetLines(uint8_t state);
uint8_t ReadLines();
void LinkReset();
uint8_t LinkGetByte();
void LinkPutByte(uint8_t byte);
void LinkPutBlock(uint16_t count, const uint8_t* bytes);
void LinkGetBlock(uint16_t count, uint16_t offset, uint8_t* buffer);

}  // namespace tilink

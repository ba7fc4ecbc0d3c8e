// The calculator's packet protocol: headers, remote keys, checksums.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ti92/link_commands.h"
#include "tilink/link.h"

namespace tilink {

using ti92::kCmdAck;
using ti92::kCmdCnt;
using ti92::kCmdCts;
using ti92::kCmdData;
using ti92::kCmdEot;
using ti92::kCmdKey;
using ti92::kCmdRdy;
using ti92::kCmdReq;
using ti92::kCmdScr;
using ti92::kCmdSkip;
using ti92::kCmdVar;
using ti92::kMachinePc;
using ti92::kMachineTi92;

struct PacketHeader {
  uint8_t machineId = 0;
  uint8_t command = 0;
  uint16_t length = 0;  // the key code in a KEY packet
};

void SendPacketHeader(Link& link, uint8_t machineId, uint8_t command, uint16_t length);
// Four GetByte calls, stopping at an abort. The identifier and the
// command are taken as each arrives; the length only once all four have.
// Fields not read keep their values in `start` (zero: nothing came).
PacketHeader ReadPacketHeader(Link& link, PacketHeader start = {});

// The most bytes one PutBlock counts.
inline constexpr size_t kLargestBlock = 0xFFFF;
// Sends `count` bytes, more than one block may hold, in blocks of at most
// kLargestBlock; stops at an abort.
void PutLongBlock(Link& link, const uint8_t* bytes, size_t count);

// Takes a refusal's data (`length` bytes) and checksum off the cable and
// gives its reason, the first data byte (0 when there was none or a stop
// ended the read).
uint8_t ReadRefusalReason(Link& link, uint16_t length);
// The reason that ends a whole send: the calculator's user stopped it.
inline constexpr uint8_t kReasonStopped = 1;
// "stopped on the TI-92", "skipped by its user", "out of memory", "wrong
// version", or "reason n".
std::string RefusalReasonText(uint8_t reason);

void SendRemoteKey(Link& link, uint16_t keyCode);
void SendResetKeys(Link& link);

// The 16-bit sum of the data bytes, modulo 65536.
uint16_t Checksum(const uint8_t* data, size_t count, uint16_t start = 0);

}  // namespace tilink

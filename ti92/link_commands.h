// The calculator's link protocol words: machine identifiers and command
// bytes, with the names a packet trace shows. Shared by the PC's packet
// layer, its trace and the virtual calculator.
#pragma once

#include <cstdint>

namespace ti92 {

inline constexpr uint8_t kMachinePc = 0x09;    // the PC's RDY and KEY packets
inline constexpr uint8_t kMachineTi92 = 0x89;  // every other packet

inline constexpr uint8_t kCmdVar = 0x06;
inline constexpr uint8_t kCmdCts = 0x09;
inline constexpr uint8_t kCmdData = 0x15;
inline constexpr uint8_t kCmdSkip = 0x36;
inline constexpr uint8_t kCmdAck = 0x56;
inline constexpr uint8_t kCmdRdy = 0x68;
inline constexpr uint8_t kCmdKey = 0x87;
inline constexpr uint8_t kCmdEot = 0x92;
// The PC's requests: a variable, the memory or the folder list (REQ), the
// screen (SCR), and the calculator's "another entry follows" (CNT).
inline constexpr uint8_t kCmdReq = 0xA2;
inline constexpr uint8_t kCmdScr = 0x6D;
inline constexpr uint8_t kCmdCnt = 0x78;
// The newer models' version request, and the PC's offer of a Flash
// application (RTS, answered as a VAR is).
inline constexpr uint8_t kCmdVer = 0x2D;
inline constexpr uint8_t kCmdRts = 0xC9;

struct LinkCommand {
  uint8_t byte;
  const char* name;
  bool carriesData;  // the header is followed by data and a checksum
};

inline constexpr LinkCommand kLinkCommands[] = {
    {kCmdVar, "VAR", true},   {kCmdCts, "CTS", false}, {kCmdData, "DATA", true},
    {kCmdSkip, "SKIP", true}, {kCmdAck, "ACK", false}, {kCmdRdy, "RDY", false},
    {kCmdKey, "KEY", false},  {kCmdEot, "EOT", false},  {kCmdReq, "REQ", true},
    {kCmdScr, "SCR", false},  {kCmdCnt, "CNT", false}, {kCmdVer, "VER", false},
    {kCmdRts, "RTS", true}};

// The table's row for `command`, or null for a byte not in it.
inline const LinkCommand* FindLinkCommand(uint8_t command) {
  for (const LinkCommand& c : kLinkCommands) {
    if (c.byte == command) return &c;
  }
  return nullptr;
}

inline bool CarriesData(uint8_t command) {
  const LinkCommand* c = FindLinkCommand(command);
  return c != nullptr && c->carriesData;
}

}  // namespace ti92

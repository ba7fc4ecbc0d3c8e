// What the PC asks of the newer models of the family, beside what every
// model answers (calculator_requests.h): which model is there, their
// variable list in two steps (read through ReadVariableList), a backup as a
// group of every variable, and a Flash application sent to them. Each
// returns false when the link stopped or the calculator answered out of
// turn; the backup and the Flash send tell their report as they go.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ti92/flash_file.h"
#include "ti92/models.h"
#include "tilink/link.h"
#include "transfer/calculator_requests.h"
#include "transfer/group_members.h"
#include "transfer/transfer_report.h"

namespace transfer {

// How long the probe waits for an answer to the newer models' RDY before
// it asks as the TI-92 does: a calculator answers a RDY at once.
inline constexpr std::chrono::milliseconds kProbeWait{250};

// RDY with the newer models' id: 0x88 a 92 Plus or Voyage 200, 0x98 a
// TI-89, 0x89 a TI-92; then VER tells the newer ones apart. No answer in
// kProbeWait: RDY with the TI-92's id. The model that answered, which the
// link then talks to, and keeps as `probed`; none when nothing did or a
// key stopped it.
std::optional<ti92::Model> ProbeModel(tilink::Link& link);

// The model for a transfer the PC starts: the link's choice, or for
// Automatic the one the probe finds. False when the probe found none (a
// key stopped it); the link then talks to the model it talked to before.
[[nodiscard]] bool ChooseModel(tilink::Link& link);

// A receive talks to the model whose id the calculator's first packet
// carries: the link's own model when it shares that id (a Voyage 200 and a
// 92 Plus are told apart only by VER), and under Automatic the Voyage 200
// for 0x88 when the last probe found one; an id of no model changes nothing.
void FollowCalculatorId(tilink::Link& link, uint8_t id);

// Every variable on the calculator, fetched one by one: the group the
// newer models' backup is. Started as kBackupName, then each variable
// started and arrived as GetVariable tells it, each followed by the count
// (bytes so far, no total, variables so far as blocks).
[[nodiscard]] bool ReceiveAllVariables(tilink::Link& link, std::vector<GroupMember>& members, TransferReport& report);

// What a group backup ends with, on the screen as on the command line:
// "The TI-89 has no memory image; its 37 variables are in all.89G".
std::string GroupBackupLine(ti92::Model model, size_t variables, const std::string& fileName);

// RTS, then the data in blocks of 64 KB, CNT between them and EOT after
// the last, each acknowledged; counted after each block.
[[nodiscard]] bool SendFlashApp(tilink::Link& link, const ti92::FlashFile& app, TransferReport& report);

}  // namespace transfer

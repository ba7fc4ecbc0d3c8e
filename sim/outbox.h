// The virtual calculator's user, for voskara-sim: once the PC has been
// listening to a quiet link for half a second, every TI-92 variable file
// of the outbox directory is sent, in name order, then EOT. An empty
// outbox sends nothing: the user had nothing to send.
//
// Only time in which the PC keeps polling the idle link counts (a receive
// waiting for the calculator to begin); a pause between polls, while the
// program is in a menu or the selector, does not. Whenever the PC touches
// its port (a reset before a receive, a send) the quiet spell starts again,
// and the outbox is read afresh when it fires.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "sim/variable.h"
#include "sim/virtual_ti92.h"

namespace sim {

inline constexpr std::chrono::milliseconds kUserSendsAfter{500};
// A longer pause between two polls counts as no more than this.
inline constexpr std::chrono::milliseconds kLongestPollGap{100};

// The variable files of `dir` in name order; other files are passed over.
std::vector<Variable> ReadOutbox(const std::string& dir);

using ClockFunction = std::function<std::chrono::steady_clock::time_point()>;
// `mayOffer`, when given, is asked once the spell is long enough; while it
// says no, the spell goes on and the outbox waits.
void SendOutboxWhenIdle(VirtualTi92& calc, const std::string& dir,
                        const ClockFunction& now = std::chrono::steady_clock::now,
                        const std::function<bool()>& mayOffer = {});

}  // namespace sim

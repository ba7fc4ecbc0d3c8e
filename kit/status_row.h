// The bottom row (row 25) during a transfer: what the link is waiting for,
// how many bytes have moved, and the line the transfer ended with, which
// stays until the user presses a key after it appeared.
//
// The row is written straight into the screen model, so the caller's
// window, cursor and colours are left as they were.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/digits.h"

namespace kit {

using StatusClock = std::function<std::chrono::steady_clock::time_point()>;
// The clock that paces the byte counts; nullptr restores the real one.
void SetStatusClock(StatusClock clock);
// The time by that clock, for timing a whole transfer.
std::chrono::steady_clock::time_point StatusNow();

// "Waiting for the TI-92 on COM1 (/dev/ttyUSB0) – any key stops", or the
// calculator named ("TI-89"). The texts are UTF-8.
void ShowWaiting(std::string_view portLabel, std::string_view calculator = "TI-92");
// "Sending main\big: 26,881 of 60,000 bytes  45%  1 s left", at most ten
// times a second: a count that comes sooner after the last one shown is
// left out, except the last (done == total). The time left shows once the
// count of that name has run for a second.
void ShowProgress(std::string_view verb, std::string_view name, uint32_t done, uint32_t total);

// A passing line, such as a refusal in the middle of a group.
void ShowStatus(std::string_view line);
// What the item under a menu's bar does. A final line still standing keeps
// the row until the next key.
void ShowHint(std::string_view line);

// The line a transfer ends with. It replaces any older final line. A line
// longer than the row shows as FitFinalLine fits it; StandingFinal keeps
// it whole.
void ShowFinal(std::string line);
// Adds a remark to the final line: "<line>; <more>".
void AddToFinal(std::string_view more);
// Keeps a remark for the next final line, added to it as by AddToFinal:
// something that went wrong during the transfer that line will end.
void AddToNextFinal(std::string_view more);
// The final line while no key has been pressed since it appeared, else "".
std::string StandingFinal();
// Writes the standing final line on row 25 again (after a screen's
// redraw); false when there is none.
bool RedrawFinal();
// Forgets the final line.
void ClearFinal();

// 5000 as "5,000".
using platform::GroupDigits;

}  // namespace kit
